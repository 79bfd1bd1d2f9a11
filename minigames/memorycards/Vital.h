#pragma once
// A health bar's value: clamped to [0, maximum]; a change raises OnValueChanged, a same value nothing.
#include <algorithm>

#include "platform/base/Event.h"

namespace MiniGames::MemoryCards {

class Vital {
public:
    engine::Event<> OnValueChanged;

    explicit Vital(float maxValue) : value_(maxValue), maxValue_(maxValue) {}
    Vital(float value, float maxValue) : value_(value), maxValue_(maxValue) {}

    float Value() const { return value_; }
    void SetValue(float v) {
        if (v == value_) return;
        value_ = std::clamp(v, 0.f, std::max(maxValue_, 0.f));
        OnValueChanged.Raise();
    }
    float MaxValue() const { return maxValue_; }
    // 0 for a bar without a maximum, so the fill never divides by zero.
    float NormilizedValue() const { return maxValue_ > 0 ? value_ / maxValue_ : 0.f; }

private:
    float value_, maxValue_;
};

}  // namespace MiniGames::MemoryCards
