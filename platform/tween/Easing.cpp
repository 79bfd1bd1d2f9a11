/*
 * Turns a linear progress ratio into an eased one through a single switch on the curve type. The
 * power, sine, exponential, circular and back curves are computed in place, while bounce and
 * elastic go to the helpers above it. In-out curves other than sine double t and join two
 * half-size halves at 0.5. No state is kept between calls.
 */
#include "Easing.h"

#include <cmath>

#include "AnimationCurve.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness, each shifted to its own dip, that meet at 1. The second is
// centred on 1.5 / 2.75 and reaches 0.5 / 2.75 to each side, where k times the square is 0.25, and
// 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

// The out curve turned by half a turn: time and value both run backwards.
float InBounce(float t) { return 1.f - OutBounce(1.f - t); }

// Amplitude and phase shift of the elastic curves for a change of 1.
void ElasticShape(float overshoot, float period, float& a, float& s) {
    // The shift s makes a * sin(2 * pi * s / period) equal 1, so the in curve arrives at 1 and the
    // out curve leaves from 0 without a jump. Amplitude 2 gives asin(0.5) = pi / 6, so s is a
    // twelfth of the period; amplitude 1 gives a quarter.
    a = overshoot;
    if (a < 1.f) {
        a = 1.f;
        s = period / 4.f;
    } else {
        s = period / (2.f * kPi) * std::asin(1.f / a);
    }
}

float InElastic(float t, float overshoot, float period) {
    // The decay factor is still 2^-10 at this end, not zero, so the exact end values are returned
    // directly.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float p = period > 0 ? period : 0.3f;
    float a, s;
    ElasticShape(overshoot, p, a, s);
    t -= 1.f;
    return -(a * std::exp2(10.f * t) * std::sin((t - s) * (2.f * kPi) / p));
}

float OutElastic(float t, float overshoot, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float p = period > 0 ? period : 0.3f;
    float a, s;
    ElasticShape(overshoot, p, a, s);
    return a * std::exp2(-10.f * t) * std::sin((t - s) * (2.f * kPi) / p) + 1.f;
}

float InOutElastic(float t, float overshoot, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float p = period > 0 ? period : 0.45f;
    float a, s;
    ElasticShape(overshoot, p, a, s);
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * (a * std::exp2(10.f * t) * std::sin((t - s) * (2.f * kPi) / p));
    return a * std::exp2(-10.f * t) * std::sin((t - s) * (2.f * kPi) / p) * 0.5f + 1.f;
}

}  // namespace

float Easing::Evaluate(EaseType type, float t, float overshoot, float period, const AnimationCurve* curve) {
    switch (type) {
        case EaseType::easeOutQuad: return -t * (t - 2.f);
        case EaseType::easeInQuad: return t * t;
        case EaseType::easeInOutQuad:
            // At t = 0.25 the first half gives 0.125; at 0.75 the second gives 0.875, its mirror
            // image.
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t;
            t -= 1.f;
            return -0.5f * (t * (t - 2.f) - 1.f);
        case EaseType::easeInCubic: return t * t * t;
        case EaseType::easeOutCubic:
            t -= 1.f;
            return t * t * t + 1.f;
        case EaseType::easeInOutCubic:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t;
            t -= 2.f;
            return 0.5f * (t * t * t + 2.f);
        case EaseType::easeInQuart: return t * t * t * t;
        case EaseType::easeOutQuart:
            t -= 1.f;
            // An even power loses the sign of t - 1, so it is negated here, unlike in the cubic
            // and quintic forms.
            return -(t * t * t * t - 1.f);
        case EaseType::easeInOutQuart:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t * t;
            t -= 2.f;
            return -0.5f * (t * t * t * t - 2.f);
        case EaseType::easeInQuint: return t * t * t * t * t;
        case EaseType::easeOutQuint:
            t -= 1.f;
            return t * t * t * t * t + 1.f;
        case EaseType::easeInOutQuint:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t * t * t;
            t -= 2.f;
            return 0.5f * (t * t * t * t * t + 2.f);
        case EaseType::easeInSine: return 1.f - std::cos(t * (kPi / 2.f));
        case EaseType::easeOutSine: return std::sin(t * (kPi / 2.f));
        case EaseType::easeInOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
        case EaseType::easeInExpo: return t <= 0.f ? 0.f : std::exp2(10.f * (t - 1.f));
        case EaseType::easeOutExpo: return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case EaseType::easeInOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            t *= 2.f;
            if (t < 1.f) return 0.5f * std::exp2(10.f * (t - 1.f));
            return 0.5f * (2.f - std::exp2(-10.f * (t - 1.f)));
        // The fmax keeps rounding, or a t past 1, from putting a negative number under the root.
        case EaseType::easeInCirc: return 1.f - std::sqrt(std::fmax(0.f, 1.f - t * t));
        case EaseType::easeOutCirc:
            t -= 1.f;
            return std::sqrt(std::fmax(0.f, 1.f - t * t));
        case EaseType::easeInOutCirc:
            t *= 2.f;
            if (t < 1.f) return -0.5f * (std::sqrt(std::fmax(0.f, 1.f - t * t)) - 1.f);
            t -= 2.f;
            return 0.5f * (std::sqrt(std::fmax(0.f, 1.f - t * t)) + 1.f);
        case EaseType::easeInBounce: return InBounce(t);
        case EaseType::easeOutBounce: return OutBounce(t);
        case EaseType::easeInOutBounce:
            if (t < 0.5f) return InBounce(t * 2.f) * 0.5f;
            return OutBounce(t * 2.f - 1.f) * 0.5f + 0.5f;
        case EaseType::easeInBack: {
            // The curve stays below 0 until t = s / (s + 1), about 0.63 at overshoot 1; overshoot
            // 0 leaves a plain cubic.
            const float s = kBackOvershoot * overshoot;
            return t * t * ((s + 1.f) * t - s);
        }
        case EaseType::easeOutBack: {
            const float s = kBackOvershoot * overshoot;
            t -= 1.f;
            return t * t * ((s + 1.f) * t + s) + 1.f;
        }
        case EaseType::easeInOutBack: {
            // Each half is scaled by 0.5, so the swing is widened first: at overshoot 1 a dip of
            // about 0.2 is halved to about 0.1.
            const float s = kBackOvershoot * overshoot * 1.525f;
            t *= 2.f;
            if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
            t -= 2.f;
            return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
        }
        case EaseType::easeInElastic: return InElastic(t, overshoot, period);
        case EaseType::easeOutElastic: return OutElastic(t, overshoot, period);
        case EaseType::easeInOutElastic: return InOutElastic(t, overshoot, period);
        case EaseType::easeSpring: {
            // A fast rise that overshoots and rings out, settling exactly at 1.
            if (t >= 1.f) return 1.f;
            // The power fades the ring to 0 towards t = 1; past 1 its base would be negative and
            // give NaN, which the return above prevents.
            const float ring = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f);
            return (ring + t) * (1.f + 1.2f * (1.f - t));
        }
        case EaseType::easeShake:
            // One full swing out to +1, over to -1 and back to rest; loops restart it cleanly.
            if (t <= 0.f || t >= 1.f) return 0.f;
            return std::sin(2.f * kPi * t);
        case EaseType::punch: {
            // A kick out to about 1 early on, then a damped ring back to rest.
            if (t <= 0.f || t >= 1.f) return 0.f;
            // The factor (1 - t) takes the ring to zero at the end. At t = 0.1 damp is about 0.67
            // and the result about 0.99.
            const float damp = (1.f - t) * std::exp(-3.f * t);
            return 1.5f * damp * std::sin(4.5f * kPi * t);
        }
        case EaseType::animationCurve:
            // The curve's values are returned as they are, so they may leave 0..1, and its keys
            // decide what comes out at both ends.
            if (curve && !curve->empty()) return curve->Evaluate(t);
            return t;
        default: return t;
    }
}

}  // namespace engine
