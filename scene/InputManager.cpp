/*
 * Turns touches and the right mouse button into hover, press, drag and release calls on the
 * InputSink of the object hit, and feeds one- and two-finger gestures to the registered zoomers.
 * With touches present, OnUpdate picks one path per frame: IsolatedZoomProcess during a zoom or
 * camera move, OverUIProcess when a touch is over the interface, otherwise ProcessTouches. Hover
 * and press are each held twice, as a finger-to-object list and as a set of objects, and the two
 * must change together. Handlers may lock input or destroy objects, so ProcessTouch updates the
 * tracking before calling a sink and checks the lock after it.
 */
#include "InputManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CameraZoomer.h"
#include "SceneLayersManager.h"
#include "VXHelper.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/Platformer.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scenes/Application.h"
#include "platform/ui/input/UICamera.h"

using engine::Camera;
using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using Method = InputSink::InputMethod;

namespace {
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
bool IsDown(TouchPhase p) { return p == TouchPhase::Moved || p == TouchPhase::Stationary; }

bool DesktopPlatform() {
    auto* app = engine::Application::Current();
    const auto p = app ? app->device().platform : engine::RuntimePlatform::Android;
    return p == engine::RuntimePlatform::LinuxPlayer || p == engine::RuntimePlatform::WindowsEditor;
}

const std::vector<engine::Ref<SceneLayer>>& LayerList() {
    static const std::vector<engine::Ref<SceneLayer>> none;
    auto* manager = SceneLayersManager::Existing();
    return manager ? manager->Layers() : none;
}
}  // namespace

// ---- life

void InputManager::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // The eight offsets lie on a circle of TouchRadius, four on the axes and four on the
    // diagonals. With a radius of 10, d is 7.07 and the point (7.07, 7.07) is again about 10 from
    // the centre. RaysCastObjectPersp probes them in this order.
    const float r = TouchRadius, d = 0.707f * r;
    TouchDelta = {Vector2{r, 0}, Vector2{0, r},  Vector2{-r, 0},  Vector2{0, -r},
                  Vector2{d, d}, Vector2{-d, d}, Vector2{-d, -d}, Vector2{d, -d}};
    LevelsManager::OnLevelLoaded.Add(this, &InputManager::OnLevelLoaded);
}

void InputManager::OnDestroyed() {
    // The event is static and outlives this object, so the subscription made in OnCreate has to be
    // taken back.
    LevelsManager::OnLevelLoaded.Remove(this, &InputManager::OnLevelLoaded);
    SceneBehaviourEx::OnDestroyed();
}

bool InputManager::Init() {
    // Touches must not also arrive as mouse buttons, because queries such as TouchHereDown read
    // both sources.
    Input::simulateMouseWithTouches = false;
    return true;
}

void InputManager::OnLevelLoaded() {
    ResetPressedAndOveredObjects();
    CleanupZoomers();
}

void InputManager::SetBlockInputManager(bool value) {
    // Clears only on the change from unblocked to blocked. The sinks get no exit or up call for
    // what is dropped here.
    if (value && !blockInputManager) ResetPressedAndOveredObjects();
    blockInputManager = value;
}

// ---- small helpers over the tracking lists

GameObject* InputManager::Entry(const Entries& entries, int fingerID) {
    // Null stands both for a finger that is not listed and for an entry whose object has been
    // destroyed.
    for (auto& e : entries)
        if (e.first == fingerID) return e.second.Get();
    return nullptr;
}

void InputManager::Erase(Entries& entries, int fingerID) {
    std::erase_if(entries, [fingerID](auto& e) { return e.first == fingerID; });
}

void InputManager::Set(Entries& entries, int fingerID, GameObject* obj) {
    for (auto& e : entries)
        if (e.first == fingerID) {
            e.second = obj;
            return;
        }
    entries.emplace_back(fingerID, obj);
}

bool InputManager::InSet(const std::vector<engine::Ref<GameObject>>& set, const GameObject* obj) {
    return std::any_of(set.begin(), set.end(), [obj](auto& r) { return r.Get() == obj; });
}

void InputManager::EraseFromSet(std::vector<engine::Ref<GameObject>>& set, const GameObject* obj) {
    // Refs to destroyed objects are swept along with obj, so they do not pile up in the set.
    std::erase_if(set, [obj](auto& r) { return !r || r.Get() == obj; });
}

bool InputManager::Unusable(const GameObject* obj) {
    // An object without a collider stays usable; only an inactive object or a disabled collider
    // rules it out. The pointer must not be null.
    if (!obj->activeInHierarchy()) return true;
    const auto* col = obj->GetComponent<engine::Collider>();
    return col && !col->enabled();
}

void InputManager::CallSinkMethod(GameObject* obj, Method method) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* sink = obj->GetComponent<InputSink>()) sink->CallMethod(method);
}

void InputManager::ResetPressedAndOveredObjects() {
    overedObject.clear();
    overedObjectsSet.clear();
    pressedObject.clear();
    pressedObjectsSet.clear();
}

void InputManager::ReleasePressedObjects() {
    // A copy: a release handler may change the tracking.
    const auto pressed = pressedObjectsSet;
    // The tracking itself is left as it was, so callers follow this with
    // ResetPressedAndOveredObjects; otherwise the same objects could be released twice.
    for (auto& p : pressed) CallSinkMethod(p.Get(), Method::OnMouseUpFromIM);
}

// ---- queries

Vector3 InputManager::Position() {
    if (DesktopPlatform()) return Input::mousePosition();
    // The value (-1, -1, -1) marks that no touch has been seen yet and is replaced by the screen
    // centre. The halves are integer divisions, so a width of 1081 gives 540.
    if (LastPosition == Vector3{-1, -1, -1}) {
        auto* app = engine::Application::Current();
        const int w = app ? app->device().screenWidth : 0, h = app ? app->device().screenHeight : 0;
        LastPosition = {static_cast<float>(w / 2), static_cast<float>(h / 2), 0};
    }
    if (Input::touchCount() > 0) {
        // While a touch is being processed, handlers that ask for the position get that touch; at
        // other times the first touch is used. With no touches the last known position is
        // returned.
        const int i =
            CurrentProcessingTouch >= 0 && CurrentProcessingTouch < Input::touchCount() ? CurrentProcessingTouch : 0;
        const Vector2 p = Input::GetTouch(i).position;
        LastPosition = {p.x, p.y, 0};
    }
    return LastPosition;
}

bool InputManager::IsOverUI() const { return !engine::ui::UICamera::ignoreAllEvents && GetIsOverUI(); }

bool InputManager::GetIsOverUI() const {
    // Without touches the answer is false, so a mouse pointer over the interface is not noticed
    // here; ProcessRightButton calls IsOverUIAt itself for that reason.
    if (engine::ui::UICamera::ignoreAllEvents || Input::touchCount() == 0) return false;
    for (const engine::Touch& t : Input::touches())
        if (IsOverUIAt(t.position)) return true;
    return false;
}

bool InputManager::IsOverUIAt(Vector2 position) const {
    for (auto& l : LayerList()) {
        const SceneLayer* layer = l.Get();
        if (!layer || !layer->IsUI()) continue;
        for (auto& c : layer->cameras) {
            const Camera* cam = c.Get();
            GameObject* found = nullptr;
            // The ray test has side effects: it clears HitObject first and, on a hit, overwrites
            // both hit and HitObject.
            if (cam && cam->cullingMask() != 0 && RaysCastObject(cam, position, found)) return true;
        }
    }
    return false;
}

int InputManager::GetTouchCount() const {
    int n = 0;
    // A lifted finger is still listed in the frame in which it ends, but is not counted: three
    // touches with one Ended give 2.
    for (const engine::Touch& t : Input::touches()) n += IsOver(t.phase) ? 0 : 1;
    return n;
}

bool InputManager::IsTouchActive() const {
    int n = 0;
    return IsTouchActive(n);
}

bool InputManager::IsTouchActive(int& activeTouchCount) const {
    // On desktop the held left button counts as one touch.
    activeTouchCount = DesktopPlatform() ? (Input::GetMouseButton(0) ? 1 : 0) : GetTouchCount();
    return activeTouchCount > 0;
}

bool InputManager::TouchHereDown() const {
    // Exactly one touch is required, so a second finger landing beside the first is not reported.
    return (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began) || Input::GetMouseButtonDown(0);
}

bool InputManager::TouchHereUp() const {
    return (Input::touchCount() == 1 && IsOver(Input::GetTouch(0).phase)) || Input::GetMouseButtonUp(0);
}

int InputManager::GetObjectFingerID(const GameObject* obj) const {
    if (!obj) return -1;
    // Hover is tried before press. A finger that has slid off its object no longer hovers over it
    // but is still found through the press list. Only fingers present in the current touches are
    // returned, and -1 means none.
    if (InSet(overedObjectsSet, obj))
        for (const engine::Touch& t : Input::touches())
            if (Entry(overedObject, t.fingerId) == obj) return t.fingerId;
    if (InSet(pressedObjectsSet, obj))
        for (const engine::Touch& t : Input::touches())
            if (Entry(pressedObject, t.fingerId) == obj) return t.fingerId;
    return -1;
}

Vector2 InputManager::GetMousePosition(const GameObject* obj) const {
    const int finger = GetObjectFingerID(obj);
    return finger >= 0 ? GetFingerPosition(finger) : Input::mousePosition().xy();
}

Vector2 InputManager::GetFingerPosition(int fingerID) const {
    for (const engine::Touch& t : Input::touches())
        if (t.fingerId == fingerID) return t.position;
    return Input::mousePosition().xy();
}

bool InputManager::IsZooming() const {
    return std::any_of(zoomObjects.begin(), zoomObjects.end(), [](auto& z) { return z && z->IsZooming(); });
}

bool InputManager::IsMovingDuringZoom() const {
    return std::any_of(zoomObjects.begin(), zoomObjects.end(), [](auto& z) { return z && z->IsMoving(); });
}

// ---- zoomers

void InputManager::ZoomObjectRegistration(CameraZoomer* cz) {
    // A zoomer listed twice would receive each gesture twice per frame.
    if (cz && !ZoomObjectIsContains(cz)) zoomObjects.emplace_back(cz);
}

void InputManager::ZoomObjectRemove(CameraZoomer* cz) {
    std::erase_if(zoomObjects, [cz](auto& z) { return z.Get() == cz; });
}

bool InputManager::ZoomObjectIsContains(const CameraZoomer* cz) const {
    return cz && std::any_of(zoomObjects.begin(), zoomObjects.end(), [cz](auto& z) { return z.Get() == cz; });
}

void InputManager::CleanupZoomers() {
    std::erase_if(zoomObjects, [](auto& z) { return !z; });
}

void InputManager::ResetMoveOfZoom(Vector2 pos) {
    // The loop runs over a copy, so a zoomer that registers or removes itself during the call does
    // not invalidate it.
    const auto zoomers = zoomObjects;
    for (auto& z : zoomers)
        if (z) z->ResetMove(pos);
}

void InputManager::ResetZoom() {
    const auto zoomers = zoomObjects;
    for (auto& z : zoomers)
        if (z) z->ResetZoom();
}

// ---- hit tests

bool InputManager::RaysCastObject(const Camera* rayCamera, Vector2 centerPosition, GameObject*& hitObject) const {
    return rayCamera->orthographic() ? RaysCastObjectOrtho(rayCamera, centerPosition, hitObject)
                                     : RaysCastObjectPersp(rayCamera, centerPosition, hitObject);
}

bool InputManager::RaysCastObjectOrtho(const Camera* rayCamera, Vector2 centerPosition, GameObject*& hitObject) const {
    hitObject = nullptr;
    // Both object results are cleared before the first exit, so a miss leaves no stale object
    // behind; hit keeps the data of the last success.
    HitObject.Reset();
    const Vector3 vp = rayCamera->ScreenToViewportPoint({centerPosition.x, centerPosition.y, 0});
    // NaN needs its own test because each comparison with it is false, which would let it pass the
    // range check.
    if (std::isnan(vp.x) || std::isnan(vp.y) || vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return false;
    const float far = rayCamera->farClipPlane();
    // The touch radius is converted from pixels to world units at half the far distance: a camera
    // at z -10 with a far plane of 100 gives a depth of 40.
    const float depth = rayCamera->transform()->position().z + far * 0.5f;
    const float radius =
        VXHelper::returnUnitsFromPixelsInDepth(rayCamera, TouchRadius * Platformer::CurRetinaScale(), depth);
    engine::Ray ray = rayCamera->ScreenPointToRay({centerPosition.x, centerPosition.y, 0});
    // The start is pulled back along z, since a sphere cast does not report colliders that it
    // already overlaps at its origin. The distance grows by the same amount, so the far end is not
    // lost: radius 0.5 and far 100 give 100.5.
    ray.origin.z -= radius;
    const float maxDistance = radius + far;
    const int mask = rayCamera->cullingMask();
    engine::RaycastHit h;
    // A mode other than the two tested below leaves this false and counts as a miss.
    bool found = false;
    if (raycastMode == RaycastModeType::SphereCast)
        found = engine::Physics::SphereCast(ray, radius, h, maxDistance, mask);
    else if (raycastMode == RaycastModeType::RayCast)
        found = engine::Physics::Raycast(ray, h, maxDistance, mask);
    if (!found) return false;
    hit = h;
    hitObject = h.collider->gameObject();
    HitObject = hitObject;
    return true;
}

bool InputManager::RaysCastObjectPersp(const Camera* rayCamera, Vector2 centerPosition, GameObject*& hitObject) const {
    hitObject = nullptr;
    HitObject.Reset();
    const float distance = rayCamera->farClipPlane();
    const int mask = rayCamera->cullingMask();
    auto tryAt = [&](Vector2 p) {
        if (std::isnan(p.x) || std::isnan(p.y)) return false;
        engine::RaycastHit h;
        if (!engine::Physics::Raycast(rayCamera->ScreenPointToRay({p.x, p.y, 0}), h, distance, mask)) return false;
        hit = h;
        hitObject = h.collider->gameObject();
        HitObject = hitObject;
        return true;
    };
    // The exact point has priority. Only in SphereCast mode are the surrounding offsets tried, and
    // the first one that hits wins, not the one with the nearest object.
    if (tryAt(centerPosition)) return true;
    if (raycastMode != RaycastModeType::SphereCast) return false;
    for (const Vector2& d : TouchDelta)
        if (tryAt(centerPosition + d)) return true;
    return false;
}

Camera* InputManager::FindHit(Vector2 position, GameObject*& hitObject) const {
    hitObject = nullptr;
    // Layers are tried in list order and then their cameras in order, and the first hit ends the
    // search. That order, not the distance across cameras, decides which object receives the
    // touch.
    for (auto& l : LayerList()) {
        const SceneLayer* layer = l.Get();
        if (!layer || layer->IsUI()) continue;
        for (auto& c : layer->cameras) {
            Camera* cam = c.Get();
            if (cam && cam->cullingMask() != 0 && cam->enabled() && RaysCastObject(cam, position, hitObject))
                return cam;
        }
    }
    return nullptr;
}

GameObject* InputManager::SimulateTouch(Vector2 position) const {
    for (auto& l : LayerList()) {
        const SceneLayer* layer = l.Get();
        if (!layer || layer->IsUI()) continue;
        for (auto& c : layer->cameras) {
            const Camera* cam = c.Get();
            GameObject* found = nullptr;
            // Unlike FindHit, this does not ask whether the camera is enabled, and it sends no
            // events.
            if (cam && cam->cullingMask() != 0 && RaysCastObject(cam, position, found)) return found;
        }
    }
    return nullptr;
}

void InputManager::EmulateTouches() {
    // Real touches take precedence. The emulation raises only the two touch events, with finger 0;
    // it calls no sink and changes no tracking.
    if (Input::touchCount() > 0) return;
    const Vector3 p = Position();
    const Vector2 pointer{p.x, p.y};
    GameObject* started = nullptr;
    FindHit(pointer, started);
    if (Input::GetMouseButtonDown(0)) OnTouchStarted.Raise(0, pointer, started);
    if (Input::GetMouseButtonUp(0)) OnTouchEnded.Raise(0, OutOfScreen(pointer), pointer, nullptr);
}

GameObject* InputManager::ProcessRayAll(GameObject* defaultObj, const Camera* rayCamera, const engine::Ray& ray,
                                        float distance, Vector2 centerPosition) const {
    // The buffer hits_ is shared and overwritten by each query, so its contents must be used
    // before the next one.
    if (engine::Physics::RaycastAll(ray, distance, engine::Physics::AllLayers, hits_) == 0) return defaultObj;
    GameObject* closest = findClosestObject(rayCamera, hits_, centerPosition);
    return closest ? closest : defaultObj;
}

GameObject* InputManager::ProcessRayAllOrtho(GameObject* defaultObj, const Camera* rayCamera, Vector3 origin,
                                             float radius, float distance, Vector2 centerPosition) const {
    const engine::Ray ray{origin, {0, 0, 1}};
    if (engine::Physics::SphereCastAll(ray, radius, distance, rayCamera->cullingMask(), hits_) == 0) return defaultObj;
    GameObject* closest = findClosestObject(rayCamera, hits_, centerPosition);
    return closest ? closest : defaultObj;
}

GameObject* InputManager::findClosestObject(const Camera* rayCamera, const std::vector<engine::RaycastHit>& hits,
                                            Vector2 centerPosition) const {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const engine::RaycastHit& h : hits) {
        if (!h.collider || !h.collider->IsAlive()) continue;
        // Closeness is measured on the screen from the object's own position, not from the hit
        // point or by depth. For a touch at (100, 100), objects projected to (103, 104) and (110,
        // 100) are 5 and 10 away, so the first wins. On a tie the earlier hit stays.
        const Vector3 s = rayCamera->WorldToScreenPoint(h.collider->transform()->position());
        const float d = Vector2::Distance({s.x, s.y}, centerPosition);
        if (d < bestDistance) {
            bestDistance = d;
            best = h.collider->gameObject();
        }
    }
    return best;
}

// ---- the frame

bool InputManager::OutOfScreen(Vector2 p) const {
    auto* app = engine::Application::Current();
    const float w = app ? static_cast<float>(app->device().screenWidth) : 0;
    const float h = app ? static_cast<float>(app->device().screenHeight) : 0;
    // A margin of 2 pixels counts as outside: with a width of 1080, x is inside from 2 to 1078.
    // With no application both sizes are 0, so any real position is outside.
    return p.x < 2 || p.x > w - 2 || p.y < 2 || p.y > h - 2;
}

void InputManager::OnUpdate() {
    // The back button comes before the lock test and therefore works while input is blocked.
    if (Input::GetKeyDown(engine::KeyCode::Escape)) OnBackButtonPressed.Raise();
    if (blockInputManager) return;
    ProcessRightButton();
    // The right-button handlers may have locked input or destroyed this object, so both are tested
    // again.
    if (blockInputManager || !IsAlive()) return;
    // The finger-to-camera entries are valid for one frame; ProcessTouch fills them and
    // ProcessZoom reads them.
    currentTouchHitCamera.clear();
    auto* battery = InstancesManager::BatteryManager();
    if (Input::touchCount() == 0) {
        // The boosted flag pairs the battery calls: one acquire on the first frame with touches
        // and one release on the first processed frame without them.
        if (boosted) {
            if (battery) battery->ReleaseResources();
            boosted = false;
        }
        return;
    }
    if (!boosted) {
        if (battery) battery->AcquireResources();
        boosted = true;
    }
    // A running gesture is tested before the interface, so it goes on to IsolatedZoomProcess,
    // which decides itself what to do when a finger is over the interface.
    if (!blockFullProcessing && (IsZooming() || IsMovingDuringZoom()))
        IsolatedZoomProcess();
    else if (IsOverUI())
        OverUIProcess();
    else
        ProcessTouches();
}

void InputManager::ProcessRightButton() {
    const bool down = Input::GetMouseButtonDown(1), up = Input::GetMouseButtonUp(1);
    if (!down && !up) return;
    const Vector2 at = Input::mousePosition().xy();
    if (!engine::ui::UICamera::ignoreAllEvents && IsOverUIAt(at)) return;  // the interface shields the scene
    GameObject* found = nullptr;
    FindHit(at, found);
    // If the button goes down and up within one frame, only the down call is sent.
    if (found && !Unusable(found))
        CallSinkMethod(found, down ? Method::OnMouseRightDownFromIM : Method::OnMouseRightUpFromIM);
}

void InputManager::ProcessTouches() {
    const auto& touches = Input::touches();
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
        ProcessTouch(i, touches[static_cast<std::size_t>(i)]);
        // A handler locked input or tore the manager down: the rest of the frame is not ours.
        if (blockInputManager || !IsAlive()) break;
    }
    // Resetting the index makes Position fall back to the first touch once no touch is being
    // processed.
    CurrentFingerID = -1;
    CurrentProcessingTouch = -1;
    if (blockInputManager || !IsAlive()) return;
    // The state is sampled before ProcessZoom to detect a gesture that starts in this very frame.
    // The pressed objects then get their up call and the tracking is cleared, so the fingers that
    // now drive the camera stop dragging objects.
    const bool wasIdle = !(IsZooming() || IsMovingDuringZoom());
    ProcessZoom();
    if (wasIdle && (IsZooming() || IsMovingDuringZoom())) {
        ReleasePressedObjects();
        ResetPressedAndOveredObjects();
    }
}

// A plain tap on one object runs like this: on Began the sink gets enter and down, then
// OnTouchStarted is raised with the object. On Ended it gets up-as-button, exit and up, then
// OnTouchEnded is raised with the object that was left.
void InputManager::ProcessTouch(int index, const engine::Touch& touch) {
    CurrentProcessingTouch = index;
    CurrentFingerID = touch.fingerId;
    const int f = touch.fingerId;
    const Vector2 pos = touch.position;
    const TouchPhase phase = touch.phase;
    // Entries naming destroyed objects are forgotten without events.
    for (Entries* entries : {&overedObject, &pressedObject})
        std::erase_if(*entries, [f](auto& e) { return e.first == f && !e.second; });

    engine::Ref<GameObject> started;
    GameObject* found = nullptr;
    // Camera and object are held as Refs because each handler below may destroy them, which is why
    // h is tested again and again. The raw pointer found serves later only as a sign that
    // something was hit.
    const engine::Ref<Camera> hitCamera = FindHit(pos, found);
    const engine::Ref<GameObject> h = found;
    // Every handler may destroy objects or lock input; a lock ends this finger's processing at once.
    auto call = [this](GameObject* obj, Method method) {
        CallSinkMethod(obj, method);
        return !blockInputManager;
    };
    if (h) {
        if (phase == TouchPhase::Began || IsDown(phase)) {
            // A finger sliding from one object to another sends exit to the old one before enter
            // to the new one.
            if (GameObject* hov = Entry(overedObject, f); hov && hov != h.Get()) {
                EraseFromSet(overedObjectsSet, hov);
                Erase(overedObject, f);
                if (!call(hov, Method::OnMouseExitFromIM)) return;
            }
            // An object already hovered by another finger gets no second enter, and this finger
            // gets no entry for it, so over and exit calls follow the first finger alone.
            if (h && !InSet(overedObjectsSet, h.Get())) {
                overedObjectsSet.emplace_back(h.Get());
                Set(overedObject, f, h.Get());
                if (!call(h.Get(), Method::OnMouseEnterFromIM)) return;
            }
        }
        if (phase == TouchPhase::Began && h) {
            // A press left over from an earlier touch with the same finger id is released before
            // the new one is recorded.
            if (GameObject* pr = Entry(pressedObject, f); pr && pr != h.Get()) {
                EraseFromSet(pressedObjectsSet, pr);
                Erase(pressedObject, f);
                if (!call(pr, Method::OnMouseUpFromIM)) return;
            }
            // A second finger on an already pressed object changes nothing, and started stays
            // empty, so OnTouchStarted reports no object for it.
            if (h && !InSet(pressedObjectsSet, h.Get())) {
                pressedObjectsSet.emplace_back(h.Get());
                Set(pressedObject, f, h.Get());
                started = h;
                if (!call(h.Get(), Method::OnMouseDownFromIM)) return;
            }
        }
        if (phase == TouchPhase::Moved && h && Entry(overedObject, f) == h.Get())
            if (!call(h.Get(), Method::OnMouseOverFromIM)) return;
        // Only an Ended touch still over the object it pressed counts as a click; a Canceled one
        // does not. The up call follows further down.
        if (phase == TouchPhase::Ended && h && Entry(pressedObject, f) == h.Get())
            if (!call(h.Get(), Method::OnMouseUpAsButtonFromIM)) return;
        // Only a finger that hit something gets a camera entry. A finger over empty space has
        // none, so it does not keep the zoomers from moving.
        std::erase_if(currentTouchHitCamera, [f](auto& e) { return e.first == f; });
        currentTouchHitCamera.emplace_back(f, hitCamera);
    }

    engine::Ref<GameObject> last;
    if (GameObject* l = Entry(overedObject, f)) {
        // A finger that rests without moving keeps its hover even if nothing is found under it;
        // moving off, lifting or an unusable object ends it.
        if ((phase == TouchPhase::Moved && !found) || IsOver(phase) || Unusable(l)) {
            EraseFromSet(overedObjectsSet, l);
            Erase(overedObject, f);
            last = l;
            if (!call(l, Method::OnMouseExitFromIM)) return;
        }
    }
    if (GameObject* p = Entry(pressedObject, f)) {
        // An object switched off while pressed is forgotten without an up call.
        if (Unusable(p)) {
            EraseFromSet(pressedObjectsSet, p);
            Erase(pressedObject, f);
        } else if (phase == TouchPhase::Stationary) {
            if (!call(p, Method::OnMouseHoldFromIM)) return;
        } else if (phase == TouchPhase::Moved) {
            // The drag goes to the object pressed at the start, wherever the finger is now, so
            // dragging continues outside its collider.
            if (!call(p, Method::OnMouseDragFromIM)) return;
        } else if (IsOver(phase)) {
            EraseFromSet(pressedObjectsSet, p);
            Erase(pressedObject, f);
            if (!call(p, Method::OnMouseUpFromIM)) return;
        }
    }
    // These events come after the sink calls and are not raised for this finger if one of those
    // calls locked input.
    if (phase == TouchPhase::Began) OnTouchStarted.Raise(f, pos, started.Get());
    if (IsOver(phase)) OnTouchEnded.Raise(f, OutOfScreen(pos), pos, last.Get());
}

void InputManager::IsolatedZoomProcess() {
    const auto& touches = Input::touches();
    // Sampled once, before any handler runs, so all touches of the frame are treated alike.
    const bool overUI = IsOverUI();
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
        const engine::Touch& t = touches[static_cast<std::size_t>(i)];
        CurrentProcessingTouch = i;
        CurrentFingerID = t.fingerId;
        // Over the interface each finger is reported as ended, even one still held down, because
        // the gesture is about to be cancelled.
        if (IsOver(t.phase) || overUI) OnTouchEnded.Raise(t.fingerId, OutOfScreen(t.position), t.position, nullptr);
    }
    CurrentProcessingTouch = -1;
    if (!overUI) {
        ProcessZoom();
        return;
    }
    // Cancelling resets the gesture, sends the up calls and only then clears the tracking that
    // ReleasePressedObjects reads.
    if (touches.size() == 1) ResetMoveOfZoom(touches[0].position);
    ResetZoom();
    ReleasePressedObjects();
    ResetPressedAndOveredObjects();
}

void InputManager::OverUIProcess() {
    const auto& touches = Input::touches();
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
        const engine::Touch& t = touches[static_cast<std::size_t>(i)];
        const int f = t.fingerId;
        CurrentFingerID = f;
        CurrentProcessingTouch = i;
        std::erase_if(pressedObject, [f](auto& e) { return e.first == f && !e.second; });
        // No scene ray is cast here, so nothing new can be pressed. A press begun in the scene is
        // still released when its finger lifts over the interface, but without the click call.
        if (GameObject* p = Entry(pressedObject, f)) {
            if (Unusable(p)) {
                EraseFromSet(pressedObjectsSet, p);
                Erase(pressedObject, f);
            } else if (IsOver(t.phase)) {
                EraseFromSet(pressedObjectsSet, p);
                Erase(pressedObject, f);
                CallSinkMethod(p, Method::OnMouseUpFromIM);
            }
        }
        // One touch over the interface brings all touches of the frame here, so each is reported
        // without an object.
        if (t.phase == TouchPhase::Began) OnTouchStarted.Raise(f, t.position, nullptr);
        if (IsOver(t.phase)) OnTouchEnded.Raise(f, OutOfScreen(t.position), t.position, nullptr);
    }
    CurrentProcessingTouch = -1;
}

bool InputManager::CameraHasZoomer(const Camera* cam) const {
    return cam && cam->gameObject()->GetComponentInParent<CameraZoomer>() != nullptr;
}

bool InputManager::HitCameraWithoutZoomer(int fingerID) const {
    // A finger without an entry hit nothing and gives false. An entry whose camera has since been
    // destroyed gives true, as CameraHasZoomer is false for null.
    for (auto& e : currentTouchHitCamera)
        if (e.first == fingerID) return !CameraHasZoomer(e.second.Get());
    return false;
}

void InputManager::ProcessZoom() {
    if (zoomObjects.empty()) return;
    const auto& touches = Input::touches();
    const auto zoomers = zoomObjects;  // a gesture handler may change the registry
    if (touches.size() == 1) {
        const engine::Touch& t = touches[0];
        // A finger on an object seen by a camera without a zoomer belongs to that object, so the
        // zoomers are reset instead of moved.
        if (HitCameraWithoutZoomer(t.fingerId)) {
            for (auto& z : zoomers)
                if (z) z->ResetMove(t.position);
            return;
        }
        // Stationary counts as down too, while Began is neither down nor over: the first frame of
        // a touch sends no move.
        if (IsDown(t.phase) && !blockMovingZoomEvents) {
            for (auto& z : zoomers)
                if (z) z->Move(t.position, true);
        } else if (IsOver(t.phase)) {
            for (auto& z : zoomers)
                if (z) z->ResetMove(t.position);
        }
        // A single remaining finger ends a pinch whose other finger is gone.
        for (auto& z : zoomers)
            if (z && z->IsZooming()) z->ResetZoom();
        return;
    }
    // With three or more touches the zoomers are left as they are.
    if (touches.size() != 2) return;
    const engine::Touch& t0 = touches[0];
    const engine::Touch& t1 = touches[1];
    // One such finger is enough to cancel the pinch for all zoomers.
    if (HitCameraWithoutZoomer(t0.fingerId) || HitCameraWithoutZoomer(t1.fingerId)) {
        for (auto& z : zoomers)
            if (z) z->ResetMove(t0.position);
        for (auto& z : zoomers)
            if (z) z->ResetZoom();
        return;
    }
    for (auto& z : zoomers) {
        if (!z) continue;
        // A landing finger resets the move to the position of the other one. If both land in the
        // same frame, the second reset is the one that stays, at the position of t0.
        if (t0.phase == TouchPhase::Began) z->ResetMove(t1.position);
        if (t1.phase == TouchPhase::Began) z->ResetMove(t0.position);
        if (!z || !z->IsEnabled()) continue;
        if (!blockMovingZoomEvents && (IsDown(t0.phase) || IsDown(t1.phase))) z->Zoom(t0.position, t1.position);
        // If one finger lifts while the other is still down, the zoomer gets a last Zoom with both
        // positions, unless blocked, and then the reset.
        if (z && (IsOver(t0.phase) || IsOver(t1.phase))) z->ResetZoom();
    }
}
