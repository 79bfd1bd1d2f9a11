#pragma once
// Turns the frame's touches into input events on scene objects: per finger it finds the object under it by
// casting through the cameras of the registered scene layers, keeps what the finger hovers and pressed, and
// calls that object's input sink. It raises the global touch and back-key events, hands one- and two-finger
// gestures to the registered camera zoomers, gives way to the interface when a touch is over it, and holds
// a battery boost while the screen is touched. Runs in the late phase of each frame.
#include <array>
#include <utility>
#include <vector>

#include "InputSink.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/ICoreManager.h"
#include "core/startup/InputEvents.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scenes/Input.h"

class CameraZoomer;

class InputManager : public SceneBehaviourEx, public ICoreManager {
public:
    enum class RaycastModeType { SphereCast = 0, RayCast = 1 };

    // The events live in the core so that core listeners can hear them.
    static inline engine::Event<>& OnBackButtonPressed = InputEvents::OnBackButtonPressed;
    static inline auto& OnTouchStarted = InputEvents::OnTouchStarted;
    static inline auto& OnTouchEnded = InputEvents::OnTouchEnded;
    // The touch being dispatched; -1 outside the dispatch.
    static inline int CurrentFingerID = -1;
    static inline int CurrentProcessingTouch = -1;

    std::vector<engine::Ref<CameraZoomer>> zoomObjects;
    float TouchRadius = 10;  // pixels
    std::array<engine::Vector2, 8> TouchDelta{};
    std::vector<engine::Ref<engine::GameObject>> pressedObjectsSet;
    std::vector<engine::Ref<engine::GameObject>> overedObjectsSet;
    std::vector<std::pair<int, engine::Ref<engine::GameObject>>> pressedObject;
    std::vector<std::pair<int, engine::Ref<engine::GameObject>>> overedObject;
    std::vector<std::pair<int, engine::Ref<engine::Camera>>> currentTouchHitCamera;
    bool blockMovingZoomEvents = false;
    bool blockFullProcessing = false;
    bool blockInputManager = false;
    engine::Vector3 LastPosition{-1, -1, -1};
    // The last successful cast and the object the last cast found; every cast overwrites them.
    mutable engine::RaycastHit hit;
    mutable engine::Ref<engine::GameObject> HitObject;
    RaycastModeType raycastMode = RaycastModeType::SphereCast;
    bool boosted = false;

    // Stops touches from making mouse events.
    bool Init() override;

    bool BlockInputManager() const { return blockInputManager; }
    // Blocking forgets pressed and hovered objects, without events.
    void SetBlockInputManager(bool value);
    bool BlockMovingZoomEvents() const { return blockMovingZoomEvents; }
    void SetBlockMovingZoomEvents(bool value) { blockMovingZoomEvents = value; }
    bool BlockFullProcessing() const { return blockFullProcessing; }
    void SetBlockFullProcessing(bool value) { blockFullProcessing = value; }
    RaycastModeType RaycastMode() const { return raycastMode; }
    void SetRaycastMode(RaycastModeType value) { raycastMode = value; }

    // ---- queries
    // The pointer: the mouse on desktop platforms, else the touch being processed (touch 0 outside the
    // dispatch), kept between touches; the screen centre before the first touch.
    engine::Vector3 Position();
    bool IsOverUI() const;
    bool GetIsOverUI() const;
    int GetTouchCount() const;
    bool IsTouchActive() const;
    bool IsTouchActive(int& activeTouchCount) const;
    bool TouchHereDown() const;
    bool TouchHereUp() const;
    int GetObjectFingerID(const engine::GameObject* obj) const;
    engine::Vector2 GetMousePosition(const engine::GameObject* obj) const;
    engine::Vector2 GetFingerPosition(int fingerID) const;
    engine::Vector2 GetModifiedFingerPosition(int fingerID) const { return GetFingerPosition(fingerID); }
    bool IsZooming() const;
    bool IsMovingDuringZoom() const;

    // ---- zoomer registry
    void ZoomObjectRegistration(CameraZoomer* cz);
    void ZoomObjectRemove(CameraZoomer* cz);
    bool ZoomObjectIsContains(const CameraZoomer* cz) const;
    void CleanupZoomers();
    void ResetMoveOfZoom(engine::Vector2 pos);
    void ResetZoom();

    // ---- tracked objects
    void ResetPressedAndOveredObjects();
    // Sends the release to every pressed object that still exists; the tracking is kept.
    void ReleasePressedObjects();
    static void CallSinkMethod(engine::GameObject* obj, InputSink::InputMethod method);

    // ---- hit tests; `hitObject` is the object found (none on a miss)
    bool RaysCastObject(const engine::Camera* rayCamera, engine::Vector2 centerPosition,
                        engine::GameObject*& hitObject) const;
    bool RaysCastObjectOrtho(const engine::Camera* rayCamera, engine::Vector2 centerPosition,
                             engine::GameObject*& hitObject) const;
    bool RaysCastObjectPersp(const engine::Camera* rayCamera, engine::Vector2 centerPosition,
                             engine::GameObject*& hitObject) const;
    // The object under a screen point through the scene (non-interface) layers; none on a miss.
    engine::GameObject* SimulateTouch(engine::Vector2 position) const;
    // The mouse as finger 0 when there is no touch (editor and desktop).
    void EmulateTouches();
    engine::GameObject* ProcessRayAll(engine::GameObject* defaultObj, const engine::Camera* rayCamera,
                                      const engine::Ray& ray, float distance, engine::Vector2 centerPosition) const;
    engine::GameObject* ProcessRayAllOrtho(engine::GameObject* defaultObj, const engine::Camera* rayCamera,
                                           engine::Vector3 origin, float radius, float distance,
                                           engine::Vector2 centerPosition) const;
    engine::GameObject* findClosestObject(const engine::Camera* rayCamera, const std::vector<engine::RaycastHit>& hits,
                                          engine::Vector2 centerPosition) const;

    // The frame's processing (run from the late phase; tests may call it).
    void OnUpdate();

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void LateUpdate() override { OnUpdate(); }

private:
    using Entries = std::vector<std::pair<int, engine::Ref<engine::GameObject>>>;
    void OnLevelLoaded();
    void ProcessTouches();
    // The pointer's right button: its press and release go to the scene object under the pointer.
    void ProcessRightButton();
    bool IsOverUIAt(engine::Vector2 position) const;
    void ProcessTouch(int index, const engine::Touch& touch);
    void IsolatedZoomProcess();
    void OverUIProcess();
    void ProcessZoom();
    // The first camera of the scene layers through which the point hits, and the object it hits.
    engine::Camera* FindHit(engine::Vector2 position, engine::GameObject*& hitObject) const;
    bool OutOfScreen(engine::Vector2 position) const;
    bool CameraHasZoomer(const engine::Camera* cam) const;
    bool HitCameraWithoutZoomer(int fingerID) const;
    static engine::GameObject* Entry(const Entries& entries, int fingerID);
    static void Erase(Entries& entries, int fingerID);
    static void Set(Entries& entries, int fingerID, engine::GameObject* obj);
    static bool InSet(const std::vector<engine::Ref<engine::GameObject>>& set, const engine::GameObject* obj);
    static void EraseFromSet(std::vector<engine::Ref<engine::GameObject>>& set, const engine::GameObject* obj);
    static bool Unusable(const engine::GameObject* obj);

    mutable std::vector<engine::RaycastHit> hits_;  // reused by the collecting casts
};
