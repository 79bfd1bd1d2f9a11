#pragma once
// What the play asks of its find panel window, which the panels' library above this one implements: the
// widget showing an object, the list the panel shows, the panel holding flying copies, shadowing.
#include <vector>

class HOGame;
class HOObject;
class ViewController;
namespace engine::ui {
class UIPanel;
class UIWidget;
}  // namespace engine::ui

class HOFindPanel {
public:
    virtual ~HOFindPanel() = default;
    // The panel widget that shows the object; none when it is not listed.
    virtual engine::ui::UIWidget* FindControlByIndex(HOObject* object) = 0;
    virtual void ToShow(HOObject* object) = 0;
    virtual void ToShadow(HOObject* object) = 0;
    // The panel of the flying-objects window: the parent of flying copies.
    virtual engine::ui::UIPanel* FlyingPanel() = 0;
    // The panel model's list of objects, in panel order.
    virtual std::vector<HOObject*> PlayableObjects() = 0;
    virtual ::ViewController* Window() = 0;
    // The widgets of the listed slots, in slot order; none when the panel has no slots.
    virtual std::vector<engine::ui::UIWidget*> ControlWidgets() { return {}; }
    // Whether the panel lists the objects of `game`; a window of another panel kind than its mode's is not
    // bound and would never start the play.
    virtual bool BoundTo(const HOGame* game) const { return game != nullptr; }
};
