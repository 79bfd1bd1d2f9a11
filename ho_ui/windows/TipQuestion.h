#pragma once
// Press-and-hold tips of the hidden-object windows: a press fades the tip's text in, a release fades it out.
// A mode button also shows the mode's icon; the skill level's tip shows the level's description.
#include <string>

#include "gui/helpers/UITouchArea.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

class TipQuestion : public UITouchArea {
public:
    static inline const std::string Prefix = "ID_Text_Description_";

    engine::ui::ObjectRef<engine::ui::UILabel> DescriptionLabel;
    engine::ui::ObjectRef<engine::ui::UISprite> DescriptionSubstrate;  // anchored to the text
    std::string TextID;                                                // a fixed text, set in the template
    float TimeForTween = 0.25f;                                        // seconds of each fade

    void Show() override { ChangeAlpha(1); }
    void Hide() override { ChangeAlpha(0); }
    virtual void ChangeAlpha(float value);

    static void Describe(engine::Schema<TipQuestion>& s);

protected:
    void OnCreate() override;
    void SetDescription(const std::string& text);
};

class HOPreviewWindowModeButton : public TipQuestion {
public:
    // The tip "ID_Text_Description_" + name and the icon named name.
    virtual void Init(const std::string& nameOfItem);
    static void Describe(engine::Schema<HOPreviewWindowModeButton>& s);
};

class HOPreviewSkillLevelDescription : public HOPreviewWindowModeButton {
public:
    // The text of that id; the icon stays.
    void Init(const std::string& textId) override;
    static void Describe(engine::Schema<HOPreviewSkillLevelDescription>& s);
};
