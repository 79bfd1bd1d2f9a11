#pragma once
// Easing curves and loop modes of the tween facility, by their fixed numbers.
namespace engine {

class AnimationCurve;

// One enumeration holds the easings (1 to 34, 38) and the loop modes (35 to 37); the numbers are data.
enum class EaseType : int {
    notUsed = 0,
    linear = 1,
    easeOutQuad = 2,
    easeInQuad = 3,
    easeInOutQuad = 4,
    easeInCubic = 5,
    easeOutCubic = 6,
    easeInOutCubic = 7,
    easeInQuart = 8,
    easeOutQuart = 9,
    easeInOutQuart = 10,
    easeInQuint = 11,
    easeOutQuint = 12,
    easeInOutQuint = 13,
    easeInSine = 14,
    easeOutSine = 15,
    easeInOutSine = 16,
    easeInExpo = 17,
    easeOutExpo = 18,
    easeInOutExpo = 19,
    easeInCirc = 20,
    easeOutCirc = 21,
    easeInOutCirc = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
    easeSpring = 32,
    easeShake = 33,
    punch = 34,
    once = 35,
    clamp = 36,
    pingPong = 37,
    animationCurve = 38,
};

class Easing {
public:
    // Default swing of the back curves (the classic 10% overshoot).
    static constexpr float kBackOvershoot = 1.70158f;

    // The eased ratio at `t` (0..1) of the curve; 0 and 1 map to 0 and 1 except for shake and punch,
    // which start and end at rest (0). `overshoot` scales the back curves' swing and is the elastic
    // curves' amplitude (values below 1 count as 1); `period` is the elastic period, 0 for the default
    // (0.3, or 0.45 for in-out). Loop modes, 0 and a curve without keyframes are linear.
    static float Evaluate(EaseType type, float t, float overshoot = 1.f, float period = 0.f,
                          const AnimationCurve* curve = nullptr);
    static bool IsLoopMode(EaseType type) { return type == EaseType::once || type == EaseType::clamp || type == EaseType::pingPong; }
};

}  // namespace engine
