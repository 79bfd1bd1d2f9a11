#pragma once
// Pins its object to a side or corner of a container (a widget, a panel, or the screen of the root),
// plus offsets; with runOnlyOnce it places once and switches itself off until enabled again.
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {

class UIAnchor : public Behaviour {
public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    // The rectangle to follow; the screen when not set (or when it carries no widget or panel).
    ObjectRef<GameObject> container;
    Side side = Side::Center;
    bool runOnlyOnce = true;
    // Share of the container's size added to the point.
    Vector2 relativeOffset;
    // Virtual pixels added to the point.
    Vector2 pixelOffset;
    // With the screen as container: only its part clear of cut-outs (the device's safe area).
    bool safeArea = false;

    // Moves the object to its point now.
    void Place();

    static void Describe(Schema<UIAnchor>& s) {
        s.Field("container", &UIAnchor::container)
            .Field("side", &UIAnchor::side)
            .Field("runOnlyOnce", &UIAnchor::runOnlyOnce)
            .Field("relativeOffset", &UIAnchor::relativeOffset)
            .Field("pixelOffset", &UIAnchor::pixelOffset)
            .Field("safeArea", &UIAnchor::safeArea);
    }

protected:
    void Update() override;
};

QM_ENUM_NAMES(UIAnchor::Side, {UIAnchor::Side::BottomLeft, "BottomLeft"}, {UIAnchor::Side::Left, "Left"},
              {UIAnchor::Side::TopLeft, "TopLeft"}, {UIAnchor::Side::Top, "Top"},
              {UIAnchor::Side::TopRight, "TopRight"}, {UIAnchor::Side::Right, "Right"},
              {UIAnchor::Side::BottomRight, "BottomRight"}, {UIAnchor::Side::Bottom, "Bottom"},
              {UIAnchor::Side::Center, "Center"});

}  // namespace engine::ui
