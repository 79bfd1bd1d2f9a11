/*
 * Drives the tween engine frame by frame and checks what tweens do to objects, callbacks and the
 * log. Most tests start tweens through TweenEngine's static functions, advance the application
 * with Run, and then read the object or the counters their callbacks changed. Tween handles are
 * also kept to see when a tween has ended, since a handle turns false at that point while its id
 * stays readable. Callbacks capture test locals by reference, so those locals must outlive the
 * frames that run. The last test has no application and calls update itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Runs a hook from its Update, so tests can start tweens from inside a frame.
class Hook : public Behaviour {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // Most of a hook's life may pass without a function set, and calling an empty
        // std::function throws.
        if (onUpdate) onUpdate();
    }
};

// Stands in for a widget with an alpha, served by a test applier.
class FakeWidget : public Component {
public:
    float alpha = 1;
};

// Gives the tests a running application with short helpers. Because the default step of 0.25 is
// exact in binary, many results can be compared for equality: a one-second tween ends on exactly
// the fourth frame.
class TweenTest : public qmtest::AppTest {
protected:
    // Frames of a quarter second: every tween time below is a sum of exact binary fractions.
    void Run(int frames, float dt = 0.25f) { Frames(frames, dt); }
    GameObject* Obj(const char* name = "Obj", GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    static float X(GameObject* go) { return go->transform()->localPosition().x; }
};

TEST_F(TweenTest, DefaultEaseIsLinearAndTheEndValueIsExact) {
    auto* go = Obj();
    int completed = 0;
    Tween t = TweenEngine::moveLocal(go, {10, 0, 0}, 1.f).setOnComplete([&] { ++completed; });
    ASSERT_TRUE(t);
    EXPECT_GE(t.uniqueId(), 0);
    EXPECT_EQ(t->easeType, EaseType::linear);
    std::vector<float> xs;
    // Each frame adds a quarter of 10, and the last one must land on 10 itself, not on a rounded
    // neighbour.
    for (int i = 0; i < 4; ++i) {
        Run(1);
        xs.push_back(X(go));
    }
    EXPECT_EQ(xs, (std::vector<float>{2.5f, 5.f, 7.5f, 10.f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t);
    // The handle still returns its id after the tween has ended, but the engine no longer knows
    // that id.
    EXPECT_FALSE(TweenEngine::isTweening(t.uniqueId()));
    Run(3);
    EXPECT_EQ(completed, 1);
}

// The scale waits two frames, during which the object is rescaled to 2. It starts from that 2, not
// from the value at creation, so halfway through it is 2 + (3 - 2) * 0.5 = 2.5.
TEST_F(TweenTest, TransformKindsTakeTheirStartWhenTheDelayEnds) {
    auto* parent = Obj("Parent");
    parent->transform()->SetLocalPosition({100, 0, 0});
    auto* go = Obj("Child", parent);
    TweenEngine::scale(go, {3, 3, 3}, 1.f).setDelay(0.5f);
    TweenEngine::rotateZ(go, 90.f, 1.f);
    TweenEngine::move(go, {104, 0, 0}, 1.f);  // world position
    Run(1);
    go->transform()->SetLocalScale({2, 2, 2});  // changed while the scale waits
    Run(1);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 2}));
    Run(2);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.5f);
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, 90.f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 104.f);
    // The parent stands at x = 100, so a world target of 104 is a local position of 4.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4.f);
}

TEST_F(TweenTest, ValueTweensReportTheValueInTheFormAskedFor) {
    auto* go = Obj();
    std::vector<float> floats;
    Vector2 v2;
    Vector3 v3;
    Color color;
    int ticks = 0;
    // The parameter type of the lambda chooses the form in which the value arrives; a lambda
    // without parameters is only told that an update happened. After two frames the tweens are
    // halfway.
    TweenEngine::value(go, 0.f, 8.f, 1.f).setOnUpdate([&](float v) { floats.push_back(v); });
    TweenEngine::value(go, Vector2{0, 0}, Vector2{4, 8}, 1.f).setOnUpdate([&](Vector2 v) { v2 = v; });
    TweenEngine::value(go, Vector3{0, 0, 0}, Vector3{4, 8, 12}, 1.f).setOnUpdate([&](const Vector3& v) { v3 = v; });
    TweenEngine::value(go, Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 1.f).setOnUpdate([&](Color c) { color = c; });
    TweenEngine::value(go, 0.f, 1.f, 1.f).setOnUpdate([&] { ++ticks; });
    Run(2);
    EXPECT_EQ(floats, (std::vector<float>{2.f, 4.f}));
    EXPECT_EQ(v2, (Vector2{2, 4}));
    EXPECT_EQ(v3, (Vector3{2, 4, 6}));
    EXPECT_EQ(color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(ticks, 2);
}

TEST_F(TweenTest, DelayedCallOfOneFrameRunsInTheNextFrameWhereverItIsMade) {
    // One script updates before the facility's own behaviour, one after it.
    auto* early = Obj("Early")->AddComponent<Hook>();
    // This call has to stay between the two AddComponent calls, since that order puts one hook
    // before the engine's own update and the other after it.
    TweenEngine::holder();
    auto* late = Obj("Late")->AddComponent<Hook>();
    std::vector<std::string> runs;
    auto schedule = [&](const std::string& who) {
        // The frame number is captured by value, because this function has returned long before
        // the call runs.
        const int at = Time::frameCount();
        TweenEngine::delayedCall(
            [&runs, who, at] {
                runs.push_back(who + ":" + std::to_string(at) + "->" + std::to_string(Time::frameCount()));
            },
            1);
    };
    early->onUpdate = [&] {
        if (Time::frameCount() == 3) schedule("early");
    };
    late->onUpdate = [&] {
        if (Time::frameCount() == 3) schedule("late");
    };
    Run(3, 1.f / 60.f);
    // The early hook schedules its call while the engine's update of frame 3 is still to come, and
    // that update must not count as the one frame to wait.
    EXPECT_TRUE(runs.empty());
    schedule("between");  // after frame 3 ended
    Run(1, 1.f / 60.f);
    // All three calls are made while the frame count is 3, and all must run in frame 4, in the
    // order they were made.
    EXPECT_EQ(runs, (std::vector<std::string>{"early:3->4", "late:3->4", "between:3->4"}));
}

TEST_F(TweenTest, FrameCountedCallsCountUpdatesNotTime) {
    auto* go = Obj();
    int ranAt = -1;
    TweenEngine::delayedCall(
        go, [&] { ranAt = Time::frameCount(); }, 3);
    // Twenty seconds pass in two frames, yet the call waits for three updates and then runs in a
    // frame of only a millisecond.
    Run(2, 10.f);  // long frames do not count for more
    EXPECT_EQ(ranAt, -1);
    Run(1, 0.001f);
    EXPECT_EQ(ranAt, 3);
    // A call made inside a completion runs one frame later still.
    int chained = -1;
    // The outer call runs in frame 4 and starts the inner one during that update. The inner one
    // must not be counted in the same pass, so it runs in frame 5.
    TweenEngine::delayedCall([&] { TweenEngine::delayedCall([&] { chained = Time::frameCount(); }, 1); }, 1);
    Run(1);
    EXPECT_EQ(chained, -1);
    Run(1);
    EXPECT_EQ(chained, 5);
}

// The object is made inactive through its parent, so the check has to consider the whole chain
// above it. Without forceCall the callback is dropped when its frame comes, not held back until
// the object is active again.
TEST_F(TweenTest, FrameCountedCallOnAnInactiveObjectRunsOnlyWhenForced) {
    struct Case {
        bool forceCall;
        int expectedRuns;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        auto* parent = Obj("Parent");
        auto* go = Obj("Child", parent);
        int runs = 0;
        Tween t = TweenEngine::delayedCall(
            go, [&] { ++runs; }, 2, c.forceCall);
        parent->SetActive(false);
        Run(3);
        EXPECT_EQ(runs, c.expectedRuns) << "forceCall " << c.forceCall;
        EXPECT_FALSE(t) << "the call ends either way";
    }
}

TEST_F(TweenTest, SecondsDelayedCallsFollowTheTimeScaleUnlessToldNot) {
    int scaled = 0, real = 0;
    TweenEngine::delayedCall(0.5f, [&] { ++scaled; });
    TweenEngine::delayedCall(0.5f, [&] { ++real; }).setIgnoreTimeScale(true);
    // At half scale a frame adds 0.125 scaled seconds. After two frames the scaled call has waited
    // 0.25 of its 0.5 seconds, while the unscaled one has reached 0.5; four frames bring the
    // scaled one there too.
    Time::SetTimeScale(0.5f);
    Run(2);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Run(2);
    EXPECT_EQ(scaled, 1);
    Time::SetTimeScale(1.f);
}

TEST_F(TweenTest, CancelByIdWithAndWithoutCompletion) {
    struct Case {
        bool callOnComplete;
        int expectedCompletions;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        auto* go = Obj();
        int completed = 0;
        Tween t = TweenEngine::moveLocal(go, {4, 0, 0}, 1.f).setOnComplete([&] { ++completed; });
        Run(1);
        // The completion runs inside the cancel call itself, as the count is checked before
        // another frame. The object stays at 4 * 0.25 = 1 and does not jump to the target, even
        // when the completion is called.
        EXPECT_TRUE(TweenEngine::cancel(t.uniqueId(), c.callOnComplete));
        EXPECT_EQ(completed, c.expectedCompletions);
        EXPECT_FALSE(TweenEngine::isTweening(go));
        EXPECT_FLOAT_EQ(X(go), 1.f) << "cancelling leaves the value where it is";
        Run(4);
        EXPECT_FLOAT_EQ(X(go), 1.f);
        EXPECT_EQ(completed, c.expectedCompletions);
        EXPECT_FALSE(TweenEngine::cancel(t.uniqueId(), c.callOnComplete)) << "a second cancel finds nothing";
    }
    // The id -1 is what a null tween returns, so cancelling through a failed start must do
    // nothing.
    EXPECT_FALSE(TweenEngine::cancel(-1));
    EXPECT_FALSE(TweenEngine::cancel(123456789));
}

TEST_F(TweenTest, AStaleIdNeverReachesTheTweenThatReusedItsSlot) {
    auto* go = Obj();
    // A tween of zero seconds still lives until the next frame, which gives the test an id that is
    // then out of date.
    const int old = TweenEngine::value(go, 0.f, 1.f, 0.f).uniqueId();
    Run(1);  // ends and frees its slot
    std::vector<int> ids;
    // Eight new tweens are started so that one of them can take the freed slot. If the old id
    // matched it, cancel would return true and the count would fall below 8.
    for (int i = 0; i < 8; ++i) ids.push_back(TweenEngine::value(go, 0.f, 1.f, 5.f).uniqueId());
    EXPECT_FALSE(TweenEngine::cancel(old));
    EXPECT_EQ(TweenEngine::tweensRunning(), 8);
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]);
}

TEST_F(TweenTest, CancelByObjectReachesOnlyThatObject) {
    auto* a = Obj("A");
    auto* b = Obj("B");
    std::vector<std::string> done;
    TweenEngine::moveLocal(a, {1, 0, 0}, 1.f).setOnComplete([&] { done.push_back("a-move"); });
    TweenEngine::delayedCall(
        a, [&] { done.push_back("a-call"); }, 2);
    TweenEngine::moveLocal(b, {1, 0, 0}, 0.5f).setOnComplete([&] { done.push_back("b-move"); });
    // The frame-counted call belongs to the object like any other tween, and its function counts
    // as its completion. Both therefore run at once, in the order they were started.
    TweenEngine::cancel(a, true);
    EXPECT_EQ(done, (std::vector<std::string>{"a-move", "a-call"}));
    EXPECT_FALSE(TweenEngine::isTweening(a));
    EXPECT_TRUE(TweenEngine::isTweening(b));
    Run(2);
    EXPECT_EQ(done.back(), "b-move");
}

TEST_F(TweenTest, CancelAllSparesOnlyTweensMarkedToSurvive) {
    auto* go = Obj();
    int plain = 0, call = 0, survivor = 0, survivingCall = 0;
    TweenEngine::value(go, 0.f, 1.f, 0.5f).setOnComplete([&] { ++plain; });
    TweenEngine::delayedCall([&] { ++call; }, 2);
    Tween fade = TweenEngine::value(go, 1.f, 0.f, 0.5f).setSurviveCancelAll().setOnComplete([&] { ++survivor; });
    TweenEngine::delayedCall([&] { ++survivingCall; }, 2).setSurviveCancelAll();
    Run(1);
    TweenEngine::cancelAll();
    EXPECT_TRUE(fade);
    EXPECT_EQ(TweenEngine::tweensRunning(), 2);
    // Both survivors finish in the first of these two frames; the second one would show a
    // completion that ran twice.
    Run(2);
    EXPECT_EQ(plain + call, 0) << "cancelled without their completions";
    EXPECT_EQ(survivingCall, 1);
    EXPECT_EQ(survivor, 1);
    // A survivor still goes when cancelled by id or by object.
    Tween kept = TweenEngine::value(go, 0.f, 1.f, 1.f).setSurviveCancelAll();
    // The survive mark protects only against cancelAll.
    TweenEngine::cancel(go);
    EXPECT_FALSE(kept);
}

TEST_F(TweenTest, CancelAllCanRunTheCompletions) {
    auto* go = Obj();
    int completed = 0;
    TweenEngine::value(go, 0.f, 1.f, 1.f).setOnComplete([&] { ++completed; });
    TweenEngine::value(go, 0.f, 1.f, 1.f).setOnComplete([&] { ++completed; }).setSurviveCancelAll();
    TweenEngine::cancelAll(true);
    // A tween marked to survive is not cancelled, so its completion must not run either, which
    // leaves one.
    EXPECT_EQ(completed, 1);
}

// The walk down from the root stops at an inactive child and skips everything below it, even
// objects that are active themselves. It also shows that ordinary tweens keep moving inactive
// objects, as Hidden goes on to 3.
TEST_F(TweenTest, PauseTreeStopsTheObjectAndItsActiveDescendants) {
    auto* root = Obj("Root");
    auto* child = Obj("Child", root);
    auto* grandchild = Obj("Grandchild", child);
    auto* hidden = Obj("Hidden", root);
    auto* underHidden = Obj("UnderHidden", hidden);
    hidden->SetActive(false);
    auto* other = Obj("Other");
    for (auto* go : {root, child, grandchild, hidden, underHidden, other}) TweenEngine::moveLocal(go, {4, 0, 0}, 1.f);
    Run(1);
    TweenEngine::pauseTree(root);
    Run(2);
    EXPECT_FLOAT_EQ(X(root), 1.f);
    EXPECT_FLOAT_EQ(X(child), 1.f);
    EXPECT_FLOAT_EQ(X(grandchild), 1.f);
    EXPECT_FLOAT_EQ(X(hidden), 3.f) << "inactive objects below are left running";
    EXPECT_FLOAT_EQ(X(underHidden), 3.f);
    EXPECT_FLOAT_EQ(X(other), 3.f);
    EXPECT_TRUE(TweenEngine::isTweening(root)) << "paused tweens are still there";
    TweenEngine::resumeTree(root);
    // After resuming, the root goes from 1 to 2. The two paused frames are not made up for.
    Run(1);
    EXPECT_FLOAT_EQ(X(root), 2.f);
    EXPECT_FLOAT_EQ(X(grandchild), 2.f);
    Run(2);
    EXPECT_FLOAT_EQ(X(root), 4.f);
    EXPECT_FALSE(TweenEngine::isTweening(root));
}

TEST_F(TweenTest, PauseCoversDelaysAndFrameCounts) {
    auto* go = Obj();
    int runs = 0;
    TweenEngine::delayedCall(
        go, [&] { ++runs; }, 1);
    Tween delayed = TweenEngine::moveLocal(go, {1, 0, 0}, 0.25f).setDelay(0.25f);
    TweenEngine::pause(go);
    Run(3);
    EXPECT_EQ(runs, 0);
    EXPECT_FLOAT_EQ(X(go), 0.f);
    // Resuming by id wakes only the move. One frame uses up its delay and the next completes it,
    // while the call on the same object stays paused until resumeAll.
    TweenEngine::resume(delayed.uniqueId());
    Run(2);
    EXPECT_FLOAT_EQ(X(go), 1.f);
    EXPECT_EQ(runs, 0);
    TweenEngine::resumeAll();
    Run(1);
    EXPECT_EQ(runs, 1);
}

// One way of looping with the values it should report. A single run from one end to the other is a
// leg, so four ping-pong legs are two round trips and end at 0, while three end at 1.
struct LoopCase {
    const char* name;
    EaseType loop;
    // Zero and negative counts both mean that the loop never ends by itself.
    int legs;
    std::vector<float> values;  // value after each quarter-second frame
    bool endsRunning;
};

// TweenTest already brings in the test base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second one.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlayTheirLegsAndEndWhereTheLastLegEnds) {
    const LoopCase& c = GetParam();
    auto* go = Obj();
    int completed = 0;
    std::vector<float> seen;
    Tween t =
        TweenEngine::value(go, 0.f, 1.f, 0.5f).setOnUpdate([&](float v) { seen.push_back(v); }).setOnComplete([&] {
            ++completed;
        });
    // A leg lasts two frames. Ping-pong runs back through 0.5 to 0, while clamp starts over, so it
    // reports 0.5, 1, 0.5, 1 and the jump back to 0 is never reported as a value.
    if (c.loop == EaseType::pingPong)
        t.setLoopPingPong(c.legs);
    else
        t.setLoopClamp(c.legs);
    Run(static_cast<int>(c.values.size()));
    EXPECT_EQ(seen, c.values);
    EXPECT_EQ(static_cast<bool>(t), c.endsRunning);
    EXPECT_EQ(completed, c.endsRunning ? 0 : 1);
    // Four more frames cover at least one further leg end. An endless loop must still not have
    // called its completion, and a finished one must not call it again.
    Run(4);
    EXPECT_EQ(completed, c.endsRunning ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(LoopCase{"PingPongFourLegs", EaseType::pingPong, 4, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}, false},
                      LoopCase{"PingPongThreeLegs", EaseType::pingPong, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}, false},
                      LoopCase{
                          "PingPongEndless", EaseType::pingPong, -1, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f}, true},
                      LoopCase{"ClampThreeLegs", EaseType::clamp, 3, {0.5f, 1, 0.5f, 1, 0.5f, 1}, false},
                      LoopCase{"ClampEndless", EaseType::clamp, 0, {0.5f, 1, 0.5f, 1, 0.5f, 1, 0.5f}, true},
                      LoopCase{"OneLeg", EaseType::pingPong, 1, {0.5f, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompletionOnRepeatRunsAtEveryLegEnd) {
    auto* go = Obj();
    int completed = 0;
    // A leg lasts one frame, so the completion runs in the first three of the five frames. The
    // last leg's end counts once, not once as a repeat and again as the finish.
    TweenEngine::value(go, 0.f, 1.f, 0.25f).setLoopClamp(3).setOnCompleteOnRepeat(true).setOnComplete([&] {
        ++completed;
    });
    Run(5);
    EXPECT_EQ(completed, 3);
}

TEST_F(TweenTest, FramesAndTimeScale) {
    auto* go = Obj();
    // Starting from -1 tells a tween that reported 0 from one that never reported at all.
    float framed = -1, scaled = -1, unscaled = -1;
    TweenEngine::value(go, 0.f, 4.f, 4.f).setUseFrames(true).setOnUpdate([&](float v) { framed = v; });
    TweenEngine::value(go, 0.f, 1.f, 1.f).setOnUpdate([&](float v) { scaled = v; });
    TweenEngine::value(go, 0.f, 1.f, 1.f).setIgnoreTimeScale(true).setOnUpdate([&](float v) { unscaled = v; });
    Time::SetTimeScale(0.f);
    // With setUseFrames the duration is a number of frames, so two of four frames give 4 * 2 / 4 =
    // 2. At time scale 0 the scaled tween makes no progress but still reports its value, 0.
    Run(2);
    EXPECT_FLOAT_EQ(framed, 2.f) << "frame counting ignores time altogether";
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::SetTimeScale(1.f);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently) {
    auto* go = Obj();
    int completed = 0, updates = 0;
    Tween t = TweenEngine::value(go, 0.f, 1.f, 1.f).setOnUpdate([&] { ++updates; }).setOnComplete([&] { ++completed; });
    Run(1);
    // The object is destroyed after one update. The tween then ends without touching it, and the
    // six further frames go past its full second without a completion.
    GameObject::DestroyImmediate(go);
    Run(6);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t);
}

// A load makes and destroys objects between frames: their tweens must not keep the pool's slots until a frame
// comes, or the pool fills and refuses new tweens.
TEST_F(TweenTest, TweensOfObjectsDestroyedBetweenFramesDoNotFillThePool) {
    // More tweens are started than the pool can hold, with no frame in between, so slots of
    // destroyed objects have to be won back while new tweens are being started.
    for (int i = 0; i < TweenEngine::kMaxTweens + 100; ++i) {
        auto* go = Obj();
        ASSERT_TRUE(TweenEngine::value(go, 0.f, 1.f, 1.f)) << "tween " << i;
        GameObject::DestroyImmediate(go);
    }
    EXPECT_FALSE(log_.Contains("tweens at once"));
    // A live object's tween is kept through it.
    auto* kept = Obj();
    int completed = 0;
    TweenEngine::value(kept, 0.f, 1.f, 0.5f).setOnComplete([&] { ++completed; });
    // Thousands of destroyed objects and new tweens give the engine reason to clear out dead ones,
    // and the live tween must come through and complete.
    for (int i = 0; i < 5000; ++i) GameObject::DestroyImmediate(Obj());
    for (int i = 0; i < 5000; ++i) TweenEngine::value(Obj(), 0.f, 1.f, 1.f);
    Run(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, BadInputGivesANullTweenAndALoggedError) {
    Tween t = TweenEngine::moveLocal(nullptr, {1, 0, 0}, 1.f);
    EXPECT_FALSE(t);
    EXPECT_EQ(t.uniqueId(), -1);
    EXPECT_TRUE(log_.Contains("moveLocal needs a live object"));
    // Chaining on a null result is harmless.
    t.setEase(EaseType::easeOutBack).setDelay(1).setOnComplete([] {}).cancel();
    // The typed null pointer selects the overload that takes a path.
    EXPECT_FALSE(TweenEngine::move(Obj(), std::shared_ptr<const TweenPath>(), 1.f));
    EXPECT_FALSE(TweenEngine::alphaWidget(nullptr, 0.f, 1.f));

    auto* go = Obj();
    // A duration that is not a number is logged but still gives a live tween, and a negative one
    // does too. Both complete on the next frame, so code waiting for a completion is not left
    // hanging.
    Tween nan = TweenEngine::value(go, 0.f, 1.f, std::nanf(""));
    EXPECT_TRUE(log_.Contains("not a number"));
    int completed = 0;
    nan.setOnComplete([&] { ++completed; });
    TweenEngine::value(go, 0.f, 1.f, -3.f).setOnComplete([&] { ++completed; });
    Run(1);
    EXPECT_EQ(completed, 2) << "such tweens end at once";
    Tween loop = TweenEngine::value(go, 0.f, 1.f, 1.f).setLoopType(EaseType::easeInQuad);
    EXPECT_TRUE(log_.Contains("setLoopType takes once, clamp or pingPong"));
    // A value that is not a loop mode is refused and the previous one stays in place.
    EXPECT_EQ(loop->loopType, EaseType::once);
}

TEST_F(TweenTest, StartsBeyondThePoolLimitAreRefused) {
    auto* go = Obj();
    // ASSERT stops at the first refusal instead of reporting thousands of them. The pool must take
    // exactly kMaxTweens, and the next start must give a null tween.
    for (int i = 0; i < TweenEngine::kMaxTweens; ++i) ASSERT_TRUE(TweenEngine::value(go, 0.f, 1.f, 1.f)) << i;
    EXPECT_FALSE(TweenEngine::value(go, 0.f, 1.f, 1.f));
    EXPECT_TRUE(log_.Contains("more than 65536 tweens at once"));
    // No frame runs between the cancel and the next start, so places must be free as soon as
    // cancel returns.
    TweenEngine::cancel(go);
    EXPECT_TRUE(TweenEngine::value(go, 0.f, 1.f, 1.f)) << "cancelled tweens give their places back";
}

TEST_F(TweenTest, CallbacksMayCancelAndStartTweens) {
    auto* go = Obj();
    std::vector<std::string> steps;
    // A completion that chains the next step.
    TweenEngine::moveLocal(go, {1, 0, 0}, 0.25f).setOnComplete([&] {
        steps.push_back("first");
        // The second move is started from within the engine's update, yet it takes its first step
        // only in the next frame, which is why x is still 1 after the first.
        TweenEngine::moveLocal(go, {2, 0, 0}, 0.25f).setOnComplete([&] { steps.push_back("second"); });
    });
    // An update that cancels its own tween.
    int selfUpdates = 0;
    // The handle is declared before the tween is made so that the lambda can capture it by
    // reference and find it filled in when the update runs.
    Tween self;
    self = TweenEngine::value(go, 0.f, 1.f, 1.f).setOnUpdate([&] {
        ++selfUpdates;
        self.cancel();
    });
    // A cancelled tween's completion that cancels everything.
    TweenEngine::value(go, 0.f, 1.f, 5.f).setOnComplete([&] { TweenEngine::cancelAll(); });
    Run(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    EXPECT_FLOAT_EQ(X(go), 1.f);
    Run(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(X(go), 2.f);
    EXPECT_EQ(selfUpdates, 1);
    // The cancel runs a completion that itself calls cancelAll, so the engine must allow tweens to
    // be removed while it is still going through them.
    TweenEngine::cancel(go, true);
    EXPECT_EQ(TweenEngine::tweensRunning(), 0);
}

TEST_F(TweenTest, AppliersServeTheAddedKinds) {
    // Kind 60 is free for tests; the widget kinds belong to the widget toolkit.
    const auto kind = static_cast<TweenKind>(60);
    // The applier's functions capture nothing, so they can reach the test's list only through a
    // static. The list is a local of this test, so the applier has to be removed before the test
    // ends.
    static std::vector<std::string>* calls;
    std::vector<std::string> seen;
    calls = &seen;
    ASSERT_TRUE(tween::RegisterApplier(
        kind, {[](TweenDescr& d) {
                   calls->push_back("init");
                   // The start value is read from the widget when the tween begins, after its
                   // delay.
                   d.from.x = static_cast<FakeWidget*>(d.widget.Get())->alpha;
               },
               [](TweenDescr& d, float e) { static_cast<FakeWidget*>(d.widget.Get())->alpha = d.Lerp(e).x; }}));
    auto* go = Obj();
    auto* w = go->AddComponent<FakeWidget>();
    w->alpha = 0.5f;
    Tween t = TweenEngine::value(go, 0.f, 0.f, 1.f).setUIWidget(w).setTo(1.f).setDelay(0.25f);
    t->type = kind;
    // Without this the tween would keep the start it was given at creation and not take one from
    // the widget.
    t->fromSet = false;
    w->alpha = 0.f;  // read when the tween starts, not when it is made
    Run(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"init"}));
    // The first frame goes to the delay and the second makes a quarter of the way, 0 + 1 * 0.25 =
    // 0.25. Had the alpha of 0.5 been read at creation, the result would be 0.625.
    EXPECT_FLOAT_EQ(w->alpha, 0.25f);
    Run(3);
    EXPECT_FLOAT_EQ(w->alpha, 1.f);

    EXPECT_FALSE(tween::RegisterApplier(TweenKind::MOVE, {}));
    // Kind 64 lies just above the accepted range, and MOVE is a kind the engine serves itself.
    EXPECT_FALSE(tween::RegisterApplier(static_cast<TweenKind>(64), {}));
    EXPECT_TRUE(log_.Contains("an applier can only serve kinds 50 to 63"));
    // Registering an empty applier removes the one in place, after which the lookup gives null.
    tween::RegisterApplier(kind, {});
    EXPECT_EQ(tween::FindApplier(kind), nullptr);
}

TEST_F(TweenTest, WidgetAndSpriteAlphaTweensCarryTheirTargets) {
    auto* go = Obj();
    auto* widget = go->AddComponent<FakeWidget>();
    auto* panel = go->AddComponent<FakeWidget>();
    Tween a = TweenEngine::alphaWidget(widget, 0.25f, 1.f).setUIPanel(panel);
    EXPECT_EQ(a->type, TweenKind::WIDGET_ALPHA);
    EXPECT_EQ(a->widget.Get(), widget);
    EXPECT_EQ(a->panel.Get(), panel);
    EXPECT_EQ(a->to, (Vector3{0.25f, 0, 0}));
    // The tween is bound to the object that owns the widget, so cancelling by that object reaches
    // it.
    EXPECT_EQ(a.gameObject(), go);
    Tween p = TweenEngine::alphaPanel(panel, 0.f, 1.f);
    EXPECT_EQ(p->type, TweenKind::WIDGET_ALPHA);
    // A panel tween shares the widget kind but leaves the widget empty, so an applier for this
    // kind must cope with a null widget.
    EXPECT_FALSE(p->widget);
    Tween s = TweenEngine::alphaSprite(widget, 0.f, 1.f);
    EXPECT_EQ(s->type, TweenKind::SPRITE_ALPHA);
    EXPECT_EQ(s->sprite.Get(), widget);
    Tween v = TweenEngine::value(go, 0.f, 1.f, 1.f).setSprite(widget).setSpriteAlpha();
    EXPECT_EQ(v->type, TweenKind::SPRITE_ALPHA);
    v.setWidgetAlpha();
    EXPECT_EQ(v->type, TweenKind::WIDGET_ALPHA);
    EXPECT_EQ(static_cast<int>(TweenKind::WIDGET_ALPHA), 50);
    EXPECT_EQ(static_cast<int>(TweenKind::SPRITE_ALPHA), 51);
    EXPECT_EQ(static_cast<int>(TweenKind::FOLLOW), 52);
}

TEST_F(TweenTest, AKindWithoutApplierIsReportedOnceAndStillCompletes) {
    const auto kind = static_cast<TweenKind>(61);
    auto* go = Obj();
    int completed = 0;
    // Two tweens of the unknown kind must produce a single log line, so a missing applier does not
    // fill the log, and both still complete.
    for (int i = 0; i < 2; ++i) {
        Tween t = TweenEngine::value(go, 0.f, 1.f, 0.25f).setOnComplete([&] { ++completed; });
        t->type = kind;
    }
    Run(1);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(log_.Count("no applier is registered for tween kind 61"), 1);
}

TEST_F(TweenTest, HolderPersistsAndUnboundCallsUseIt) {
    GameObject* holder = TweenEngine::holder();
    ASSERT_NE(holder, nullptr);
    // The holder lives in the persistent scene, and calls started without an object of their own
    // are bound to it.
    EXPECT_EQ(holder->scene(), app().persistentScene());
    Tween t = TweenEngine::delayedCall([] {}, 5);
    EXPECT_EQ(t.gameObject(), holder);
    EXPECT_EQ(TweenEngine::holder(), holder);
}

TEST_F(TweenTest, ANewApplicationStartsWithoutTheOldTweens) {
    int runs = 0;
    TweenEngine::delayedCall([&] { ++runs; }, 1);
    TweenEngine::delayedCall(0.1f, [&] { ++runs; }).setSurviveCancelAll();
    // The old application must be gone before the next one is made; assigning directly would
    // construct the new one while the old one still existed.
    app_.reset();
    AppOptions opts;
    opts.dataDir = data_.path();
    app_ = std::make_unique<Application>(std::move(opts));
    Run(3);
    // Even the call marked to survive cancelAll must not carry over into the new application.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(TweenEngine::tweensRunning(), 0);
    TweenEngine::delayedCall([&] { ++runs; }, 1);
    Run(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(TweenTest, PathsAreFollowedAtEvenSpeed) {
    auto* go = Obj();
    // A straight Bezier whose controls bunch near the start still moves evenly along its length.
    auto line = TweenPath::Bezier({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {8, 0, 0}});
    ASSERT_TRUE(line);
    TweenEngine::moveLocal(go, line, 1.f);
    Run(2);
    // Halfway in time is halfway along the length, x = 4. Feeding 0.5 straight into the Bezier
    // formula would give 0.375 * 1 + 0.375 * 2 + 0.125 * 8 = 2.125.
    EXPECT_NEAR(X(go), 4.f, 0.05f);
    Run(2);
    EXPECT_FLOAT_EQ(X(go), 8.f);

    auto spline = TweenPath::Spline({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
    ASSERT_TRUE(spline);
    EXPECT_EQ(spline->Point(0.f), (Vector3{0, 0, 0}));
    EXPECT_EQ(spline->Point(1.f), (Vector3{10, 0, 0}));
    EXPECT_NEAR(spline->Point(0.5f).x, 5.f, 0.05f);
    EXPECT_NEAR(spline->Point(0.5f).y, 5.f, 0.05f) << "the spline passes through its points";

    // A Bezier needs its points in fours and a spline needs at least two. Otherwise the result is
    // null, which the move functions refuse in turn.
    EXPECT_FALSE(TweenPath::Bezier({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_FALSE(TweenPath::Spline({{0, 0, 0}}));
    EXPECT_TRUE(log_.Contains("groups of four points"));
    EXPECT_TRUE(log_.Contains("at least two points"));
}

TEST_F(TweenTest, CurveEaseFollowsTheCurve) {
    auto* go = Obj();
    auto curve = std::make_shared<AnimationCurve>(AnimationCurve::Linear(0, 1, 1, 0));  // backwards
    TweenEngine::moveLocal(go, {4, 0, 0}, 1.f).setEase(curve);
    Run(1);
    // The curve falls from 1 to 0, so after a quarter of the time it gives 0.75 and x is 4 * 0.75
    // = 3.
    EXPECT_FLOAT_EQ(X(go), 3.f);
}

// Without an application nothing updates by itself: update() is the frame.
TEST(TweenWithoutApplication, UpdatesAreDrivenByHand) {
    // The test makes sense only without a live application, so it stops here if an earlier one is
    // still current.
    ASSERT_EQ(Application::Current(), nullptr);
    EXPECT_EQ(TweenEngine::holder(), nullptr);
    std::vector<int> runs;
    // The loop below uses this variable as its counter, and the callbacks read it by reference to
    // record the step they ran in.
    int frame = 0;
    TweenEngine::delayedCall([&] { runs.push_back(frame); }, 1);
    TweenEngine::delayedCall(0.5f, [&] { runs.push_back(100 + frame); });
    for (frame = 1; frame <= 3; ++frame) TweenEngine::update(0.25f, 0.25f);
    // The frame-counted call runs in step 1. The half second is reached in step 2, recorded as 100
    // + 2 = 102.
    EXPECT_EQ(runs, (std::vector<int>{1, 102}));
    TweenEngine::reset();
}

}  // namespace
