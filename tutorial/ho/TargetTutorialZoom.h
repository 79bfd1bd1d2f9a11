#pragma once
// The zoom steps of a player still at level 1: the first asks for a pinch zoom in once the play's opening
// zoom-out has ended, while a blocker over the scene ("ZoomInputBlocker", the size of the play's background
// collider) keeps taps from finding objects and the interface ignores its events; the second asks for a zoom
// out and takes the blocker away. A player above level 1 has both stages completed without a word.
#include <string>

#include "platform/base/Event.h"
#include "tutorial/TutorialTarget.h"

class CameraZoomer;

class TargetTutorialZoomIn : public TutorialTarget {
public:
    static inline const std::string StageName = "TargetTutorialZoomIn";
    static inline const std::string AfterStage = "Tutorial12_3";
    static inline const std::string BlockerName = "ZoomInputBlocker";
    static constexpr float ZoomPoints = 20.f;  // zoom percent a gesture must undo to keep the step waiting

    float startZoom = 0.f;  // zoom percent at the launch

    bool Init() override;
    void Launch(const Stage& stage) override;
    void OnZoomOutFinished();
    void OnStopZoom(float current, float min, float max);

    static void Describe(engine::Schema<TargetTutorialZoomIn>& s) { s.Base<TutorialTarget>(); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void StopListening();
    engine::Ref<CameraZoomer> zoomer_;
    engine::Connection zoomOut_{}, stop_{};
};

class TargetTutorialZoomOut : public TutorialTarget {
public:
    static inline const std::string StageName = "TargetTutorialZoomOut";

    float startZoom = 0.f;  // zoom percent at the launch

    bool Init() override { return true; }
    void Launch(const Stage& stage) override;
    void OnStopZoom(float current, float min, float max);

    static void Describe(engine::Schema<TargetTutorialZoomOut>& s) { s.Base<TutorialTarget>(); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void StopListening();
    engine::Ref<CameraZoomer> zoomer_;
    engine::Connection stop_{};
};
