/*
 * Runs at most one fade at a time, with fade_ as both its handle and the busy flag. A show
 * replaces a running fade, while a hide asked for during one is dropped. Fade ends in OnShown or
 * OnHidden, which update the visible state before raising their events.
 */
#include "core/startup/LoadingCover.h"

#include <algorithm>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

void LoadingCover::ShowLoading(int levelId) {
    SetLoadingProgress(0);
    levelToLoad_ = levelId;
    StartShow();
}

void LoadingCover::StartShow() {
    if (!isVisible_) OnLoadingStartShown.Raise();
    if (fade_) StopRoutine(fade_);
    fade_ = {};
    fade_ = StartRoutine(Fade(0.01f, 1.f, true));
}

void LoadingCover::HideLoading() {
    if (!isVisible_ || fade_) return;
    fade_ = StartRoutine(Fade(1.f, 0.01f, false));
}

engine::Routine LoadingCover::Fade(float from, float to, bool showing) {
    alpha_ = from;
    float elapsed = 0;
    // At least one frame, so that the shown and hidden notifications never arrive inside the call that asked.
    do {
        co_await engine::NextFrame{};
        // Unscaled time keeps the fade moving while game time is paused. With ShowTime 0.5, a show
        // reaches alpha 0.505 after 0.25 s.
        elapsed += engine::Time::unscaledDeltaTime();
        const float t = ShowTime > 0 ? std::min(1.f, elapsed / ShowTime) : 1.f;
        alpha_ = from + (to - from) * t;
    } while (elapsed < ShowTime);
    alpha_ = to;
    // Cleared before the notification, or HideLoading called from a shown handler would be
    // refused.
    fade_ = {};
    if (showing) OnShown();
    else OnHidden();
}

void LoadingCover::OnShown() {
    isVisible_ = true;
    const int level = levelToLoad_;
    // Reset before raising, so a handler that asks for another level keeps its new id.
    levelToLoad_ = -1;
    OnLoadingWasShown.Raise(level);
}

void LoadingCover::OnHidden() {
    isVisible_ = false;
    OnLoadingWasHidden.Raise();
}

void LoadingCover::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    OnLoadingWasShown.Clear();
    OnLoadingStartShown.Clear();
    OnLoadingWasHidden.Clear();
}

QM_COMPONENT(LoadingCover, "LoadingCover");
