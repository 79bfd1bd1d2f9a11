#pragma once
// The opening of a play: the camera starts at the zoomer's target zoom over the clamped origin and zooms out
// to the whole picture over 1.5 s while input is locked. It waits for the zoomer when that is not ready
// yet, and does nothing in a tutorial scene. The differences and morph additions build on it.
#include "HOGameAddition.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class CameraZoomer;
namespace engine {
class Camera;
}

class HOGameStandartSurveyAddition : public HOGameAddition {
public:
    static constexpr float ZoomOutTime = 1.5f;  // seconds

    engine::Ref<engine::Camera> mainCamera;

    explicit HOGameStandartSurveyAddition(HOGame* game) : HOGameAddition(game) {}
    ~HOGameStandartSurveyAddition() override;

    void MakeAddition() override;
    // Ends every subscription and lock of the opening; a play left during it leaves nothing behind.
    void DestroyAddition() override;
    virtual void OnZoomInitializationComplete(bool restored);

    // Whether the running scene is a tutorial scene (its name holds "Tutorial").
    static bool IsTutorialScene();
    bool InputLocked() const { return inputLocked_; }

protected:
    void SubscribeInitialization();
    void UnsubscribeInitialization();
    void LockInput();
    void UnlockInput();

private:
    void OnZoomOutFinished();

    engine::Connection initConnection_{};
    engine::Connection zoomOutConnection_{};
    engine::Ref<CameraZoomer> zoomer_;
    bool inputLocked_ = false;
};
