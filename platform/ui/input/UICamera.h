#pragma once
// The input dispatcher. Once per frame it reads the touch feed (the left mouse button when no finger is
// down), finds the widget under the followed finger by a cast through the interface camera (the camera on
// the dispatcher's object or below it) against the widgets' colliders, the one drawn on top winning, and
// turns that into the toolkit's events on the object's components, in the usual order: press, then (for a
// finger that moved far enough) drag start, drags and drag end, release, and finally click or drop. Code
// and tests may also say directly which object a finger is on (Press, Drag, Release). Only one finger is
// followed. Distances are in screen pixels.
#include <functional>

#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Camera.h"

namespace engine::ui {

class UICamera : public Behaviour {
public:
    struct Touch {
        Ref<GameObject> pressed;  // where the finger went down
        Ref<GameObject> current;  // under the finger now
        Ref<GameObject> dragged;  // what the drag moves (a drag-and-drop item may swap in its clone)
        Ref<GameObject> last;     // the last object the drag went over
        Vector2 delta;            // last move
        Vector2 totalDelta;       // since the press
        bool dragStarted = false;
        bool clickAllowed = true;
        float pressTime = 0;  // unscaled seconds
    };

    static inline float touchDragThreshold = 40;
    static inline float touchClickThreshold = 40;
    static inline float doubleClickTime = 0.25f;
    // While set, nothing is dispatched.
    static inline bool ignoreAllEvents = false;

    // Raised for every event before the object's own components hear it.
    static inline Event<GameObject*, bool> onPress;
    static inline Event<GameObject*> onClick;
    static inline Event<GameObject*> onDoubleClick;
    static inline Event<GameObject*, bool> onHover;
    static inline Event<GameObject*, bool> onSelect;
    static inline Event<GameObject*> onDragStart;
    static inline Event<GameObject*, Vector2> onDrag;
    static inline Event<GameObject*, GameObject*> onDragOver;  // (object under the finger, dragged object)
    static inline Event<GameObject*, GameObject*> onDragOut;
    static inline Event<GameObject*> onDragEnd;
    static inline Event<GameObject*, GameObject*> onDrop;  // (surface, dragged object)
    static inline Event<GameObject*, float> onScroll;

    // A finger goes down on `go` (a finger still down is released first, over where it is).
    static void Press(GameObject* go);
    // The finger moves by `screenDelta` and is now over `over`; without a press it goes down on `over` first.
    static void Drag(GameObject* over, Vector2 screenDelta);
    // The finger comes up over `over`.
    static void Release(GameObject* over);
    // The finger comes up where it is.
    static void Release();
    static void Click(GameObject* go);
    // The pointer rests on `go` (null: on nothing).
    static void Hover(GameObject* go);
    static void Scroll(GameObject* go, float delta);

    // The touch in progress, or null.
    static Touch* currentTouch();
    static bool isPressing() { return currentTouch() != nullptr; }
    // True while drag events are being delivered.
    static bool isDragging();
    // Under the finger while it is down, else the hovered object.
    static GameObject* hoveredObject();
    // What the pointer rests on (set by Hover only; a finger does not hover).
    static GameObject* hoveredByPointer();
    static GameObject* selectedObject();
    static void SetSelectedObject(GameObject* go);

    // Delivers an event to every enabled receiver on `go` (an inactive object hears nothing).
    static void Notify(GameObject* go, const std::function<void(UIEventReceiver&)>& deliver);
    // Forgets the finger, the hovered and the selected object.
    static void ResetState();

    // The interface camera; none when the dispatcher's hierarchy has no camera.
    Camera* cachedCamera() const;
    // The object under a screen point through this dispatcher's camera, the widget drawn on top first (panel
    // depth, then widget depth, then the nearest); none on a miss or outside the camera's viewport.
    GameObject* Raycast(Vector2 screen) const;
    // The same through every enabled dispatcher, the camera drawn last first.
    static GameObject* RaycastAll(Vector2 screen);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
