/*
 * Shows the mark for RunSeconds, then hides it and calls finish; ending the tool early cancels the
 * pending call, so finish is not called.
 */
#include "HOTimedHint.h"

#include <memory>

#include "HOHintManager.h"
#include "platform/tween/TweenEngine.h"

HOTimedHint::~HOTimedHint() {
    if (tweenId_ >= 0) engine::TweenEngine::cancel(tweenId_);
}

void HOTimedHint::StartHint(Finish finish) {
    FinishHint();
    mark_.Show();
    tweenId_ = engine::TweenEngine::delayedCall(RunSeconds, [this, finish = std::move(finish)] {
                   // Cleared before finish, which can lead back into FinishHint through the
                   // registry: no call is left to cancel there.
                   tweenId_ = -1;
                   mark_.Hide();
                   if (finish) finish();
               }).uniqueId();
}

void HOTimedHint::FinishHint() {
    mark_.Hide();
    if (tweenId_ < 0) return;
    engine::TweenEngine::cancel(tweenId_);
    tweenId_ = -1;
}
