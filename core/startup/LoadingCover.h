#pragma once
// The cover the scene manager puts over the screen while one scene replaces another. This is a plain fade
// with no widgets: it fades in over ShowTime, reports when it covers the screen, keeps the load's progress and
// fades out. The game's loading window derives from it and adds the panel, the bar and the tips.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"

class LoadingCover : public SceneBehaviourEx {
public:
    engine::Event<int> OnLoadingWasShown;  // the id of the level to load
    engine::Event<> OnLoadingStartShown;
    engine::Event<> OnLoadingWasHidden;

    float ShowTime = 0.5f;  // seconds of real time for each fade

    float LoadingProgress() const { return loadingProgress_; }
    virtual void SetLoadingProgress(float value) { loadingProgress_ = value; }
    bool IsVisible() const { return isVisible_; }
    // 0.01 (hidden) .. 1 (covering).
    float Alpha() const { return alpha_; }
    bool IsFading() const { return static_cast<bool>(fade_); }

    // Starts to cover the screen for loading the level with `levelId`.
    virtual void ShowLoading(int levelId);
    // Fades out; nothing unless the cover fully covers the screen.
    virtual void HideLoading();

protected:
    virtual void StartShow();
    virtual void OnShown();
    virtual void OnHidden();
    void OnDestroyed() override;

private:
    engine::Routine Fade(float from, float to, bool showing);

    float loadingProgress_ = 0;
    bool isVisible_ = false;
    float alpha_ = 0.01f;
    int levelToLoad_ = -1;
    engine::RoutineHandle fade_;
};
