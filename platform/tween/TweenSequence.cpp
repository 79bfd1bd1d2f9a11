/*
 * Schedules steps ahead of time: an append turns the gap between the clock and end_ into a delay
 * on a tween the engine already holds, and steps that take time move end_ on. ids_ remembers those
 * tweens for reset and isRunning.
 */
#include "TweenSequence.h"

#include <algorithm>

#include "TweenEngine.h"

namespace engine {

double TweenSequence::StartOffset() {
    const double now = TweenEngine::clock();
    if (end_ < now) end_ = now;
    return end_ - now;
}

void TweenSequence::Prune() {
    std::erase_if(ids_, [](int id) { return !TweenEngine::isTweening(id); });
}

TweenSequence& TweenSequence::append(Tween tween) {
    TweenDescr* d = tween.Get();
    if (!d) return *this;  // the starter has already said why
    Prune();
    const float own = d->delay;
    const double offset = StartOffset();
    d->delay = static_cast<float>(offset) + own;
    const bool looping = d->loopType == EaseType::clamp || d->loopType == EaseType::pingPong;
    const int legs = looping && d->loopCount > 0 ? d->loopCount : 1;
    // With end_ at 10, the clock at 8, an own delay of 0.5 and three ping-pong legs of 1 second,
    // the tween's delay becomes 2.5 and end_ moves to 13.5.
    end_ += static_cast<double>(own) + static_cast<double>(d->time) * legs;
    ids_.push_back(tween.uniqueId());
    return *this;
}

TweenSequence& TweenSequence::append(float seconds) {
    // Called for its side effect: an end_ in the past is brought up to the clock, so the pause
    // counts from now.
    StartOffset();
    if (seconds > 0) end_ += seconds;
    return *this;
}

TweenSequence& TweenSequence::append(TweenAction action) {
    Prune();
    const double offset = StartOffset();
    Tween t = TweenEngine::delayedCall(static_cast<float>(offset), std::move(action));
    if (t) ids_.push_back(t.uniqueId());
    return *this;
}

TweenSequence& TweenSequence::append(GameObject* obj, TweenAction action) {
    Prune();
    const double offset = StartOffset();
    Tween t = TweenEngine::delayedCall(obj, static_cast<float>(offset), std::move(action));
    if (t) ids_.push_back(t.uniqueId());
    return *this;
}

void TweenSequence::reset() {
    auto ids = std::move(ids_);
    ids_.clear();
    for (int id : ids) TweenEngine::cancel(id, false);
    end_ = TweenEngine::clock();
}

bool TweenSequence::isRunning() const {
    if (remaining() > 0) return true;
    // A paused tween can outlast end_, so the ids are asked as well.
    return std::any_of(ids_.begin(), ids_.end(), [](int id) { return TweenEngine::isTweening(id); });
}

float TweenSequence::remaining() const {
    const double left = end_ - TweenEngine::clock();
    return left > 0 ? static_cast<float>(left) : 0.f;
}

}  // namespace engine
