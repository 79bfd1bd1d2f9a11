#pragma once
// Pins its object to a side or corner of a container (a widget, a panel, or the screen of the root),
// plus offsets; with runOnlyOnce it places once and switches itself off until enabled again.
#include "UIFields.h"
#include "platform/engine/Behaviour.h"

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

    // Moves the object to its point now.
    void Place();

    bool Configure(const nlohmann::json& j, std::string& err) { return ReadFields(*this, j, err); }
    template <typename V>
    void Fields(V& v) {
        v("container", container)("side", side)("runOnlyOnce", runOnlyOnce)("relativeOffset", relativeOffset);
        v("pixelOffset", pixelOffset);
    }

protected:
    void Update() override;
};

QM_UI_ENUM_NAMES(UIAnchor::Side, "BottomLeft", "Left", "TopLeft", "Top", "TopRight", "Right", "BottomRight", "Bottom", "Center");

}  // namespace engine::ui
