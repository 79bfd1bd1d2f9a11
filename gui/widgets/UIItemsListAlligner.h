#pragma once
// Sits on the grid of a row of items below a scroll view: after a drag it springs the row so that one item's
// left edge lies on the view's left edge, moves on by one item when the drag was longer than half a cell,
// and never scrolls past the last full view.
#include <functional>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/Serial.h"
#include "platform/ui/layout/UIMath.h"

namespace engine::ui {
class UIScrollView;
}

class UIItemsListAlligner : public engine::Behaviour {
public:
    float springStrength = 8;
    float nextPageThreshold = 0;  // units of drag; taken as its absolute value
    int visibleCount = 2;
    std::function<void()> onFinished;  // the spring arrived
    engine::Event<engine::GameObject*> onCenter;

    engine::GameObject* centeredObject() const { return mCenteredObject.Get(); }
    void Recenter();
    void CenterOn(engine::Transform* target);
    void CenterOn(engine::Transform* target, engine::Vector3 panelCenter);
    // World point on the panel's left or right edge (midway up), else its centre.
    engine::Vector3 GetPanelCenter(engine::ui::Pivot side) const;

    static void Describe(engine::Schema<UIItemsListAlligner>& s);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDragFinished();
    void Listen(bool on);
    engine::Ref<engine::ui::UIScrollView> mScrollView;
    engine::Ref<engine::GameObject> mCenteredObject;
    engine::Connection dragFinished_{}, horizontalFinished_{}, verticalFinished_{};
};
