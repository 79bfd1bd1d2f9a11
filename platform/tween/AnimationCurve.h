#pragma once
// A curve through keyframes with tangents (cubic Hermite between neighbours), used as a custom easing.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
    // Keys are sorted by time; keys at the same time keep the last one.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line and a smooth step (flat tangents) between two keys.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at `t`; before the first key and after the last the end values hold. 0 without keys.
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    void AddKey(Keyframe key);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
