/*
 * Checks the easing functions and the key-framed curve numerically, with no application or frames
 * involved. The classic equations are compared with a table of values at quarter points, one test
 * instance per row. The remaining eases are checked by their shape instead: where they rest, how
 * high they peak and how soon. The last tests build curves from keys, read them directly and pass
 * one to Easing::Evaluate by pointer. The tests share only the constant table, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"

using engine::AnimationCurve;
using engine::EaseType;
using engine::Easing;

namespace {

// One row holds the expected curve of one ease. The number is kept apart from the enumerator so
// that a renumbered enum fails even when the curve itself is still right.
struct PennerRow {
    EaseType ease;
    int number;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

// Worked out from the classic (t, b, c, d) form of each equation with b = 0, c = 1, d = 1.
const PennerRow kPenner[] = {
    {EaseType::linear, 1, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {EaseType::easeOutQuad, 2, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {EaseType::easeInQuad, 3, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {EaseType::easeInOutQuad, 4, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {EaseType::easeInCubic, 5, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {EaseType::easeOutCubic, 6, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {EaseType::easeInOutCubic, 7, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {EaseType::easeInQuart, 8, {0.0f, 0.0039062f, 0.0625f, 0.3164062f, 1.0f}},
    {EaseType::easeOutQuart, 9, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {EaseType::easeInOutQuart, 10, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {EaseType::easeInQuint, 11, {0.0f, 0.0009766f, 0.03125f, 0.2373047f, 1.0f}},
    {EaseType::easeOutQuint, 12, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {EaseType::easeInOutQuint, 13, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {EaseType::easeInSine, 14, {0.0f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0f}},
    {EaseType::easeOutSine, 15, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {EaseType::easeInOutSine, 16, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {EaseType::easeInExpo, 17, {0.0f, 0.0055243f, 0.03125f, 0.1767767f, 1.0f}},
    {EaseType::easeOutExpo, 18, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {EaseType::easeInOutExpo, 19, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {EaseType::easeInCirc, 20, {0.0f, 0.0317542f, 0.1339746f, 0.3385622f, 1.0f}},
    {EaseType::easeOutCirc, 21, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {EaseType::easeInOutCirc, 22, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {EaseType::easeInBounce, 23, {0.0f, 0.0273438f, 0.234375f, 0.5273438f, 1.0f}},
    {EaseType::easeOutBounce, 24, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {EaseType::easeInOutBounce, 25, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
    {EaseType::easeInBack, 26, {0.0f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0f}},
    {EaseType::easeOutBack, 27, {0.0f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0f}},
    {EaseType::easeInOutBack, 28, {0.0f, -0.0996818f, 0.5f, 1.0996818f, 1.0f}},
    {EaseType::easeInElastic, 29, {0.0f, -0.0055243f, -0.015625f, 0.0883883f, 1.0f}},
    {EaseType::easeOutElastic, 30, {0.0f, 0.9116117f, 1.015625f, 1.0055243f, 1.0f}},
    {EaseType::easeInOutElastic, 31, {0.0f, 0.0119694f, 0.5f, 0.9880306f, 1.0f}},
};

// The empty fixture exists only to carry a row as its parameter, so a wrong equation fails under
// its own test name and the other rows still run.
class PennerEasing : public ::testing::TestWithParam<PennerRow> {};

// For easeOutQuad at t = 0.25 the equation gives 1 - 0.75 * 0.75 = 0.4375, the second value in its
// row. The ends matter too: the bare easeInExpo formula 2^(10(t - 1)) gives about 0.00098 at t =
// 0, far outside the tolerance, so the function has to return exact ends.
TEST_P(PennerEasing, MatchesTheEquationAtQuarterPoints) {
    const PennerRow& row = GetParam();
    EXPECT_EQ(static_cast<int>(row.ease), row.number);
    const float ts[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
    // The table is rounded to seven decimals, so the comparison allows 2e-6 rather than asking for
    // equality.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Easing::Evaluate(row.ease, ts[i]), row.at[i], 2e-6f) << "ease " << row.number << " at t=" << ts[i];
}

// Test names may hold only letters, digits and underscores and must be unique, so the row's number
// is used, giving names such as Ease17.
INSTANTIATE_TEST_SUITE_P(Tween, PennerEasing, ::testing::ValuesIn(kPenner),
                         [](const auto& info) { return "Ease" + std::to_string(info.param.number); });

// Pins the integer values of the enumerators outside the table. Inserting an enumerator among them
// without an explicit value would shift those that follow and fail here.
TEST(Easing, NumbersAfterThePennerCurvesAreFixed) {
    EXPECT_EQ(static_cast<int>(EaseType::notUsed), 0);
    EXPECT_EQ(static_cast<int>(EaseType::easeSpring), 32);
    EXPECT_EQ(static_cast<int>(EaseType::easeShake), 33);
    EXPECT_EQ(static_cast<int>(EaseType::punch), 34);
    EXPECT_EQ(static_cast<int>(EaseType::once), 35);
    EXPECT_EQ(static_cast<int>(EaseType::clamp), 36);
    EXPECT_EQ(static_cast<int>(EaseType::pingPong), 37);
    EXPECT_EQ(static_cast<int>(EaseType::animationCurve), 38);
}

TEST(Easing, LoopModesAndUnusedValueEaseLinearly) {
    // These enumerators share the enum with the real eases, so they can reach Evaluate. The
    // animationCurve case is called without a curve here and must fall back to returning t.
    for (EaseType e : {EaseType::notUsed, EaseType::once, EaseType::clamp, EaseType::pingPong, EaseType::animationCurve})
        for (float t : {0.f, 0.3f, 0.8f, 1.f}) EXPECT_FLOAT_EQ(Easing::Evaluate(e, t), t) << static_cast<int>(e);
}

TEST(Easing, SpringOvershootsAndSettlesAtOne) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::easeSpring, 0.f), 0.f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::easeSpring, 1.f), 1.f);
    float peak = 0;
    // The overshoot is looked for in 101 samples because the test fixes no position for it, only
    // that the curve rises above 1 somewhere.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(EaseType::easeSpring, i / 100.f));
    EXPECT_GT(peak, 1.f);
}

// Unlike the other eases, these two come back to 0 at t = 1, so a tween using them ends at its
// start value. EXPECT_FLOAT_EQ against 0 leaves practically no room for rounding, so a sine that
// merely comes close to 0 at the end would fail.
TEST(Easing, ShakeAndPunchStartAndEndAtRest) {
    for (EaseType e : {EaseType::easeShake, EaseType::punch}) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0.f), 0.f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.f), 0.f);
    }
    // The shake passes through 1, 0 and -1 at the quarters, as one full sine wave does. A small
    // tolerance is needed because a float sine of pi is not exactly 0.
    EXPECT_NEAR(Easing::Evaluate(EaseType::easeShake, 0.25f), 1.f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(EaseType::easeShake, 0.5f), 0.f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(EaseType::easeShake, 0.75f), -1.f, 1e-6f);
    float peak = 0;
    int peakAt = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float v = Easing::Evaluate(EaseType::punch, i / 1000.f);
        // The strict comparison keeps the first sample that reaches the peak, so peakAt below 200
        // means the highest point comes before t = 0.2.
        if (v > peak) {
            peak = v;
            peakAt = i;
        }
    }
    EXPECT_NEAR(peak, 1.f, 0.02f);
    EXPECT_LT(peakAt, 200);  // the kick comes early
    EXPECT_LT(std::fabs(Easing::Evaluate(EaseType::punch, 0.95f)), 0.05f);
}

TEST(Easing, OvershootWidensTheBackAndElasticSwings) {
    // Returns the highest of 201 samples. Starting from 0 is enough because both eases compared
    // below rise above 1.
    auto peak = [](EaseType e, float overshoot) {
        float p = 0;
        for (int i = 0; i <= 200; ++i) p = std::max(p, Easing::Evaluate(e, i / 200.f, overshoot));
        return p;
    };
    EXPECT_GT(peak(EaseType::easeOutBack, 3.f), peak(EaseType::easeOutBack, 1.f) + 0.1f);
    EXPECT_GT(peak(EaseType::easeOutElastic, 3.f), peak(EaseType::easeOutElastic, 1.f) + 0.1f);
    // Below 1 the elastic amplitude is the plain one.
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::easeOutElastic, 0.3f, 0.5f), Easing::Evaluate(EaseType::easeOutElastic, 0.3f));
    // The ends hold whatever the swing.
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::easeOutBack, 1.f, 3.f), 1.f);
    // At t = 1 the overshoot must drop out completely, or a tween with a wide swing would stop
    // beside its target.
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::easeOutElastic, 1.f, 3.f), 1.f);
}

TEST(Easing, AnimationCurveDrivesEase38) {
    const AnimationCurve up = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat tangents at both ends the curve is 3t^2 - 2t^3, which at 0.25 gives 0.1875 -
    // 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::animationCurve, 0.25f, 1, 0, &up), 0.15625f);
    // A curve without keys is treated like a missing one, so the ease returns t. Evaluating such a
    // curve directly gives 0 instead, which as an ease would hold a tween at its start.
    const AnimationCurve empty;
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::animationCurve, 0.25f, 1, 0, &empty), 0.25f);
}

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
    // The line runs from value 2 at time 0 to value 6 at time 2, so time 1 gives 4. Outside the
    // keys the nearest end value is held, not extrapolated.
    const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    EXPECT_FLOAT_EQ(line.Evaluate(1.f), 4.f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.f), 2.f);
    EXPECT_FLOAT_EQ(line.Evaluate(5.f), 6.f);

    // Keys given out of order are sorted; a repeated time keeps the last key.
    AnimationCurve bump{{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 9, 0, 0}, {0.5f, 1, 0, 0}};
    // Four keys go in and three remain, because two of them share time 0.5. The later one, with
    // value 1, replaces the one with value 9.
    ASSERT_EQ(bump.keys().size(), 3u);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1.f);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.25f), 0.5f);  // flat tangents: the smooth step's middle
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

}  // namespace
