/*
 * Turns touches, or the mouse, into events on interface objects. Update picks the finger,
 * RaycastAll finds the object under it, and Press, Drag and Release advance one shared touch
 * record, raising the static event first and then calling Notify for the object's receivers.
 * Handlers may destroy objects or re-enter the dispatcher, so the code holds weak references and
 * reads the shared state again after callbacks. Dispatch state and feed state are kept separately,
 * and both are replaced when the current application changes.
 */
#include "platform/ui/input/UICamera.h"

#include <vector>

#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UIWidget.h"
#include "platform/base/NoDestructor.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Input.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scenes/Time.h"

namespace engine::ui {

QM_COMPONENT(UICamera, "UICamera");

namespace {
struct DispatchState {
    Application* app = nullptr;
    bool pressing = false;
    UICamera::Touch touch;
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
    Ref<GameObject> lastClicked;
    // Far in the past, so that the first click is not taken for the second half of a double click.
    float lastClickTime = -1000;
    int dragDepth = 0;
};

DispatchState& State() {
    static NoDestructor<DispatchState> state;
    DispatchState& s = *state;
    // State belongs to one application run; a new run starts clean.
    if (s.app != Application::Current()) {
        s = DispatchState{};
        s.app = Application::Current();
    }
    return s;
}

float Now() { return Application::Current() ? Time::unscaledTime() : 0.f; }

// Scales a screen distance by the pixel size adjustment for this object, so that OnDrag receives
// its delta in the interface's units, while the thresholds are compared in screen pixels.
Vector2 ToVirtual(const GameObject* go, Vector2 screenDelta) {
    return screenDelta * UIRoot::GetPixelSizeAdjustment(go);
}
}  // namespace

void UICamera::Notify(GameObject* go, const std::function<void(UIEventReceiver&)>& deliver) {
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return;
    // Handlers may destroy or deactivate the object, or add components: work from weak copies.
    const Ref<GameObject> target(go);
    // The list is fixed before delivery, so components added by a handler do not hear this event.
    std::vector<Ref<Component>> components;
    for (auto& c : go->components()) components.emplace_back(c.get());
    for (auto& ref : components) {
        GameObject* g = target.Get();
        // Checked before each receiver: once a handler destroys or deactivates the object, the
        // remaining components hear nothing. A receiver disabled by an earlier one is likewise
        // skipped at its turn.
        if (!g || !g->activeInHierarchy()) return;
        Component* c = ref.Get();
        if (!c) continue;
        auto* receiver = dynamic_cast<UIEventReceiver*>(c);
        if (!receiver) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
        deliver(*receiver);
    }
}

void UICamera::Press(GameObject* go) {
    if (ignoreAllEvents) return;
    // Ending the old touch first gives its object the matching release and, if due, its drag end.
    // The new target is held weakly only after that, and the state is fetched again.
    if (State().pressing) Release(State().touch.current.Get());
    const Ref<GameObject> target(go);
    auto& s = State();
    s.pressing = true;
    s.touch = Touch{};
    s.touch.pressed = target;
    s.touch.current = target;
    s.touch.dragged = target;
    s.touch.pressTime = Now();
    onPress.Raise(target.Get(), true);
    Notify(target.Get(), [](UIEventReceiver& r) { r.OnPress(true); });
    // Pressing on nothing still starts a touch, and it clears the selection here.
    SetSelectedObject(target.Get());
}

void UICamera::Drag(GameObject* over, Vector2 screenDelta) {
    if (ignoreAllEvents) return;
    const Ref<GameObject> overRef(over);
    if (!State().pressing) Press(overRef.Get());
    auto& s = State();
    // A press handler may already have ended the touch that was just started.
    if (!s.pressing) return;
    Touch& t = s.touch;
    t.current = overRef;
    t.delta = screenDelta;
    t.totalDelta += screenDelta;
    // The total is the net distance from the press, not the path length: 30 right and then 30 left
    // adds up to 0. Once the threshold has been passed, though, the click stays forbidden even if
    // the finger returns.
    if (t.totalDelta.Magnitude() > touchClickThreshold) t.clickAllowed = false;
    if (!t.dragStarted && t.totalDelta.Magnitude() > touchDragThreshold) {
        // Set before the handlers run, so a nested Drag cannot start the same drag twice.
        t.dragStarted = true;
        const Ref<GameObject> dragged = t.dragged;
        onDragStart.Raise(dragged.Get());
        Notify(dragged.Get(), [](UIEventReceiver& r) { r.OnDragStart(); });
    }
    // The drag start handlers may have released the touch, or a new one may have begun that is not
    // dragging yet.
    if (!State().pressing || !State().touch.dragStarted) return;
    // Read again after the drag start: a drag-and-drop item may have swapped in its clone.
    const Ref<GameObject> dragged = State().touch.dragged;
    // Out and over events come only when the object under the finger changes. Leaving A for B
    // sends out to A and then over to B; moving off onto nothing sends only the out.
    if (State().touch.last.Get() != overRef.Get()) {
        const Ref<GameObject> last = State().touch.last;
        if (last) {
            onDragOut.Raise(last.Get(), dragged.Get());
            Notify(last.Get(), [&dragged](UIEventReceiver& r) { r.OnDragOut(dragged.Get()); });
        }
        State().touch.last = overRef;
        if (overRef) {
            onDragOver.Raise(overRef.Get(), dragged.Get());
            Notify(overRef.Get(), [&dragged](UIEventReceiver& r) { r.OnDragOver(dragged.Get()); });
        }
    }
    if (!dragged) return;
    const Vector2 d = ToVirtual(dragged.Get(), screenDelta);
    // A counter rather than a flag, so that a nested Drag from a handler does not end isDragging
    // for the outer delivery.
    ++State().dragDepth;
    onDrag.Raise(dragged.Get(), d);
    Notify(dragged.Get(), [d](UIEventReceiver& r) { r.OnDrag(d); });
    --State().dragDepth;
}

void UICamera::Release() {
    if (State().pressing) Release(State().touch.current.Get());
}

void UICamera::Release(GameObject* over) {
    auto& s = State();
    if (!s.pressing) return;
    const Ref<GameObject> overRef(over);
    // Set before the handlers run, because hoveredObject reports this object during drag end and
    // release.
    s.touch.current = overRef;
    const Touch t = s.touch;  // the handlers below may start a new touch
    if (t.dragStarted) {
        if (t.last) {
            onDragOut.Raise(t.last.Get(), t.dragged.Get());
            Notify(t.last.Get(), [&t](UIEventReceiver& r) { r.OnDragOut(t.dragged.Get()); });
        }
        onDragEnd.Raise(t.dragged.Get());
        Notify(t.dragged.Get(), [](UIEventReceiver& r) { r.OnDragEnd(); });
    }
    // The release goes to the object that was pressed, even when the finger comes up over another
    // one.
    onPress.Raise(t.pressed.Get(), false);
    Notify(t.pressed.Get(), [](UIEventReceiver& r) { r.OnPress(false); });
    // The touch is over before click and drop handlers run, so that they may press again.
    State().pressing = false;
    State().touch = Touch{};
    // A click needs the same object at press and release, no drag, and no move past the click
    // threshold. If the pressed object was destroyed meanwhile, its reference is empty and no
    // click follows.
    if (t.clickAllowed && !t.dragStarted && t.pressed && overRef.Get() == t.pressed.Get()) {
        onClick.Raise(t.pressed.Get());
        Notify(t.pressed.Get(), [](UIEventReceiver& r) { r.OnClick(); });
        const float now = Now();
        auto& st = State();
        if (t.pressed && st.lastClicked.Get() == t.pressed.Get() && now - st.lastClickTime <= doubleClickTime) {
            // Forgetting the click makes a third quick click begin a new pair: three fast clicks
            // give one double click, not two.
            st.lastClicked.Reset();
            onDoubleClick.Raise(t.pressed.Get());
            Notify(t.pressed.Get(), [](UIEventReceiver& r) { r.OnDoubleClick(); });
        } else {
            st.lastClicked = t.pressed;
            st.lastClickTime = now;
        }
    } else if (t.dragStarted && overRef) {
        onDrop.Raise(overRef.Get(), t.dragged.Get());
        Notify(overRef.Get(), [&t](UIEventReceiver& r) { r.OnDrop(t.dragged.Get()); });
    }
}

void UICamera::Click(GameObject* go) {
    const Ref<GameObject> target(go);  // the press may destroy it
    Press(target.Get());
    Release(target.Get());
}

void UICamera::Hover(GameObject* go) {
    if (ignoreAllEvents) return;
    auto& s = State();
    const Ref<GameObject> old = s.hovered;
    if (old.Get() == go) return;
    const Ref<GameObject> next(go);
    // Stored before the handlers run, so a nested Hover compares against the new object.
    s.hovered = next;
    if (old) {
        onHover.Raise(old.Get(), false);
        Notify(old.Get(), [](UIEventReceiver& r) { r.OnHover(false); });
    }
    if (next) {
        onHover.Raise(next.Get(), true);
        Notify(next.Get(), [](UIEventReceiver& r) { r.OnHover(true); });
    }
}

void UICamera::Scroll(GameObject* go, float delta) {
    if (ignoreAllEvents || !go) return;
    const Ref<GameObject> target(go);
    onScroll.Raise(go, delta);
    Notify(target.Get(), [delta](UIEventReceiver& r) { r.OnScroll(delta); });
}

UICamera::Touch* UICamera::currentTouch() {
    auto& s = State();
    return s.pressing ? &s.touch : nullptr;
}

bool UICamera::isDragging() { return State().dragDepth > 0; }

GameObject* UICamera::hoveredObject() {
    auto& s = State();
    return s.pressing ? s.touch.current.Get() : s.hovered.Get();
}

GameObject* UICamera::hoveredByPointer() { return State().hovered.Get(); }

GameObject* UICamera::selectedObject() { return State().selected.Get(); }

void UICamera::SetSelectedObject(GameObject* go) {
    auto& s = State();
    const Ref<GameObject> old = s.selected;
    if (old.Get() == go) return;
    const Ref<GameObject> next(go);
    s.selected = next;
    if (old) {
        onSelect.Raise(old.Get(), false);
        Notify(old.Get(), [](UIEventReceiver& r) { r.OnSelect(false); });
    }
    // The deselect handler may have selected something else; then this object must not be told
    // that it is selected.
    if (next && State().selected.Get() == next.Get()) {
        onSelect.Raise(next.Get(), true);
        Notify(next.Get(), [](UIEventReceiver& r) { r.OnSelect(true); });
    }
}

void UICamera::ResetState() {
    auto& s = State();
    s = DispatchState{};
    s.app = Application::Current();
}

// ---- the touch feed

namespace {
struct FeedState {
    Application* app = nullptr;
    std::vector<Ref<UICamera>> dispatchers;
    int processedFrame = -1;
    int finger = -1;  // the followed finger; -1: none (or the mouse)
    bool mouseDown = false;
    Vector2 lastPosition;
    std::vector<RaycastHit> hits;  // reused
};

FeedState& Feed() {
    static FeedState f;
    if (f.app != Application::Current()) {
        f = FeedState{};
        f.app = Application::Current();
    }
    return f;
}
}  // namespace

void UICamera::Awake() { Feed().dispatchers.emplace_back(this); }

void UICamera::OnDestroy() {
    // Also drops entries whose dispatcher is already gone.
    std::erase_if(Feed().dispatchers, [this](const Ref<UICamera>& d) { return !d || d.Get() == this; });
}

Camera* UICamera::cachedCamera() const {
    return gameObject() ? gameObject()->GetComponentInChildren<Camera>() : nullptr;
}

GameObject* UICamera::Raycast(Vector2 screen) const {
    const Camera* cam = cachedCamera();
    if (!cam || !cam->isActiveAndEnabled() || cam->cullingMask() == 0) return nullptr;
    const Vector3 vp = cam->ScreenToViewportPoint({screen.x, screen.y, 0});
    if (!(vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1)) return nullptr;  // also refuses NaN
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    auto& hits = Feed().hits;
    Physics::RaycastAll(ray, cam->farClipPlane() - cam->nearClipPlane(), cam->cullingMask(), hits);
    GameObject* best = nullptr;
    bool bestHasWidget = false;
    long long bestDepth = 0;
    float bestDistance = 0;
    for (const RaycastHit& h : hits) {
        GameObject* go = h.collider->gameObject();
        const UIWidget* w = go->GetComponent<UIWidget>();
        const UIPanel* p = w ? w->panel() : nullptr;
        // Panel depth outweighs widget depth: panel 2 with widget 15 gives 2015 and beats panel 1
        // with widget 900, at 1900. The order holds while widget depths stay within 0 to 999. The
        // wide type keeps the product from overflowing.
        const long long depth = w ? static_cast<long long>(p ? p->depth() : 0) * 1000 + w->depth() : 0;
        // Any widget beats a collider without one. Between two of the same sort the greater depth
        // wins, and distance decides only on a tie; plain colliders all have depth 0, so the
        // nearest wins.
        const bool better = !best || (w && !bestHasWidget) ||
                            (static_cast<bool>(w) == bestHasWidget &&
                             (depth > bestDepth || (depth == bestDepth && h.distance < bestDistance)));
        if (!better) continue;
        best = go;
        bestHasWidget = w != nullptr;
        bestDepth = depth;
        bestDistance = h.distance;
    }
    return best;
}

GameObject* UICamera::RaycastAll(Vector2 screen) {
    std::vector<const UICamera*> order;
    for (auto& d : Feed().dispatchers)
        if (d && d->isActiveAndEnabled() && d->cachedCamera()) order.push_back(d.Get());
    // Cameras of equal depth keep the order in which their dispatchers awoke.
    std::stable_sort(order.begin(), order.end(), [](const UICamera* a, const UICamera* b) {
        return a->cachedCamera()->depth() > b->cachedCamera()->depth();
    });
    for (const UICamera* d : order)
        if (GameObject* go = d->Raycast(screen)) return go;
    return nullptr;
}

// The size is half the visible height: an active height of 640 gives 320. Each dispatcher does
// this for its own root, before the once-per-frame check below.
void UICamera::Update() {
    // The interface camera shows the root's virtual pixels one to one.
    if (auto* root = GetComponent<UIRoot>())
        if (Camera* cam = cachedCamera(); cam && cam->orthographic())
            cam->SetOrthographicSize(static_cast<float>(root->activeHeight()) * 0.5f);
    FeedState& f = Feed();
    const int frame = Time::frameCount();
    if (f.processedFrame == frame) return;  // one dispatcher reads the feed per frame
    f.processedFrame = frame;

    const auto& touches = Input::touches();
    const engine::Touch* touch = nullptr;
    // While a finger is followed only its own id matches; otherwise the first touch that has just
    // begun is taken. Further fingers are ignored until that one is lifted.
    for (const engine::Touch& t : touches)
        if (f.finger >= 0 ? t.fingerId == f.finger : t.phase == TouchPhase::Began) {
            touch = &t;
            break;
        }
    if (touch) {
        const Vector2 pos = touch->position;
        switch (touch->phase) {
            case TouchPhase::Began:
                f.finger = touch->fingerId;
                Press(RaycastAll(pos));
                break;
            case TouchPhase::Moved:
                Drag(RaycastAll(pos), touch->deltaPosition);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                // Cleared before the release handlers run, so the feed is free for a new finger
                // whatever they do.
                f.finger = -1;
                Release(RaycastAll(pos));
                break;
            case TouchPhase::Canceled:
                f.finger = -1;
                // A cancelled touch ends over the object last recorded under it, without a new
                // cast.
                Release();
                break;
        }
        return;
    }
    if (f.finger >= 0) {  // the followed finger vanished without a lift
        f.finger = -1;
        Release();
        return;
    }
    // Reached only when no touch was handled this frame. The mouse drags only when its position
    // changed, measured from the position stored at the end of the previous mouse pass.
    const Vector2 mouse = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0)) {
        f.mouseDown = true;
        Press(RaycastAll(mouse));
    } else if (f.mouseDown && Input::GetMouseButton(0) && mouse != f.lastPosition) {
        Drag(RaycastAll(mouse), mouse - f.lastPosition);
    } else if (f.mouseDown && !Input::GetMouseButton(0)) {
        f.mouseDown = false;
        Release(RaycastAll(mouse));
    }
    f.lastPosition = mouse;
}

}  // namespace engine::ui
