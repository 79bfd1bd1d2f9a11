#pragma once
namespace engine::ui {
class UIPanel;
}

// A list that follows the clip moves of its panel.
class Scrollable {
public:
    virtual ~Scrollable() = default;
    virtual void OnScrollMove(engine::ui::UIPanel* panel) = 0;
};
