#pragma once
// The differences play: the scene shown twice side by side, each object drawn on one side only with its
// empty place (a ghost) on the other. It opens with a pan over the whole picture and back to the centre,
// input locked throughout; a touch shortens the pan.
#include <string>

#include "HOGameStandartSurveyAddition.h"

class HOVisualObject;
namespace engine {
class GameObject;
}

class HOGameDiffAddition : public HOGameStandartSurveyAddition {
public:
    static constexpr float PanTime = 2.f;     // seconds across
    static constexpr float ReturnTime = 1.f;  // seconds back to the centre
    static constexpr float SkippedReturnTime = .5f;
    static constexpr float DividerPixels = 10.f;  // screen pixels between the two pictures

    engine::Ref<engine::Camera> leftCamera, rightCamera;

    explicit HOGameDiffAddition(HOGame* game) : HOGameStandartSurveyAddition(game) {}
    ~HOGameDiffAddition() override;

    static int LeftLayer();
    static int RightLayer();
    static int LeftMask() { return 1 << LeftLayer(); }
    static int RightMask() { return 1 << RightLayer(); }
    // A side drawn at random.
    static int RandomLayer();
    // Moves an object to the other side (anything not on the left goes left).
    static void SwapLayer(engine::GameObject* object);
    // The first of the zoomer's copy cameras whose name contains `name`.
    static engine::Camera* FindCamera(const std::string& name);
    static int FilteredMaskForCamera(const engine::Camera* camera, int mask);
    static void AddDiffGhost(HOVisualObject* visualObject);

    void MakeAddition() override;
    void DestroyAddition() override;
    void OnZoomInitializationComplete(bool restored) override;
    virtual void CompleteMoveToTarget(float time);
    virtual void CompleteMoveToCenter();
    virtual void InstancesManager_OnUpdateWhileMove();

    bool Panning() const { return panning_; }

private:
    void SplitCameras();
    void ShowScene();
    void StopFrameHandler();

    engine::Connection frameConnection_{};
    int moveTween_ = -1;
    bool panning_ = false;
    bool boosted_ = false;
};
