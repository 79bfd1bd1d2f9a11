#pragma once
// Drags its object under the camera of its scene layer: a press becomes a drag once the finger has moved
// dragThreshold world units; the grab point stays under the finger, the object comes zOffset nearer the
// camera while dragged, either axis can be locked and both kept inside `bounds`.
#include <functional>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Camera.h"

class DragAndDropController : public SceneBehaviourEx {
public:
    engine::Event<> OnStart;   // the drag passed the threshold
    engine::Event<> OnDrag;    // moved by one drag step
    engine::Event<> OnFinish;  // released after a drag
    engine::Event<> OnDown;    // pressed
    engine::Event<> OnClick;   // released without a drag

    float zOffset = -10;
    bool moveX = true;
    bool moveY = true;
    bool restrictMovePosition = false;
    engine::Bounds bounds;  // world space
    engine::Vector3 startPosition;
    engine::Vector3 startInputPosition;
    engine::Vector3 deltaPosition;  // finger minus object at the press, z 0
    bool wasDownCall = false;
    bool isDragThresholdOver = false;
    engine::Ref<engine::Camera> viewCamera;
    float dragThreshold = 10;  // world units; 10 x the retina scale from the start

    bool Enabled() const { return enabled(); }
    // Disabling also ends a press or drag, so an OnStart listener can veto the drag.
    void SetEnabled(bool value);
    // Back where the object was at the last press.
    void ResetPosition();

    static void Describe(engine::Schema<DragAndDropController>& s);

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    void Press(engine::GameObject*);
    void DragStep(engine::GameObject*);
    void Release(engine::GameObject*);
    engine::Vector3 FingerWorld() const;
    engine::Vector3 GetDragPosition(float offset) const;

    engine::Vector3 BoundsCenter, BoundsExtents;  // the template's box, taken at the start
    std::function<void()> unsubscribe_;
};
