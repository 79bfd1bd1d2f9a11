#pragma once
// A ring of buttons that opens around its object: the buttons sit on an arc from `startAngle` (degrees,
// clockwise from up) over `openAngle`, and opening and closing may animate the arc, the radius and the
// opacity of the ring's root sprite with everything below it.
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/serial/Serial.h"

namespace engine {
class AtlasSprite;
}

class RadialMenu : public engine::Behaviour {
public:
    using RadialMenuEventHandler = engine::Event<RadialMenu*>;
    RadialMenuEventHandler BeforeMenuOpened;
    RadialMenuEventHandler MenuOpened;
    RadialMenuEventHandler MenuClosed;

    float radius = 200;
    float startAngle = 0;
    float openAngle = 360;  // its sign sets the direction
    bool rotateButtons = false;
    bool animateOpacity = false;
    bool animateOpenAngle = false;
    bool animateRadius = false;
    bool autoToggle = false;
    bool closeOnLostFocus = false;
    float animationLength = 0.5f;  // seconds; at least 0.1 is used
    engine::Ref<engine::AtlasSprite> root;
    std::vector<engine::Ref<engine::AtlasSprite>> Controls;  // in ring order

    bool IsOpen() const { return isOpen; }
    void SetIsOpen(bool value);
    void Open();
    void Close();
    void Toggle();
    bool IsAnimating() const { return isAnimating; }

    void arrangeButtons();
    void arrangeButtons(float startAngle, float radius, float openAngle, float opacity);
    std::vector<engine::Ref<engine::AtlasSprite>>& getButtons() { return Controls; }
    // sign × clamp(|rotation|, 0.1, 360), 0 counting as positive.
    static float clampRotation(float rotation);

    static void Describe(engine::Schema<RadialMenu>& s);

protected:
    void Start() override;

private:
    engine::Routine Opening();
    engine::Routine Closing();
    bool isAnimating = false;
    bool isOpen = false;
};

// Keeps a pointer on the line from a centre to a mount point, `MountDistance` beyond the mount.
class RadialMenuArrow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> CenterTransform;
    engine::Ref<engine::Transform> MountTransform;
    float MountDistance = 0;

    static void Describe(engine::Schema<RadialMenuArrow>& s);

protected:
    void LateUpdate() override;
};
