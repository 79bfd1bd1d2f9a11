#pragma once
// Tweens, pauses and calls that run one after another. Each appended step starts when everything
// appended before it has ended (measured in scaled seconds from the moment it is appended, so steps
// appended to a finished sequence start at once).
#include <memory>
#include <vector>

#include "Tween.h"

namespace engine {

class TweenSequence {
public:
    // The tween's start is put off until the earlier steps end; its own delay is added on top.
    // Endless tweens take one leg of time.
    TweenSequence& append(Tween tween);
    // A pause of `seconds`.
    TweenSequence& append(float seconds);
    // A call, bound to the facility's holder or to `obj` (cancelled with the object's tweens).
    TweenSequence& append(TweenAction action);
    TweenSequence& append(GameObject* obj, TweenAction action);

    // Cancels every step not yet ended (without completions) and starts over.
    void reset();
    // True while a step is still running or waiting.
    bool isRunning() const;
    // Seconds from now until the last step ends.
    float remaining() const;

private:
    double StartOffset();
    void Prune();
    std::vector<int> ids_;
    double end_ = 0;  // facility clock when the last step ends
};

}  // namespace engine
