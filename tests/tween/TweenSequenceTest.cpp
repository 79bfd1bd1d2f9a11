#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenEngine.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class TweenSequenceTest : public qmtest::AppTest {
protected:
    void Run(int frames) { Frames(frames, 0.25f); }
    static float ScaleX(GameObject* go) { return go->transform()->localScale().x; }
};

TEST_F(TweenSequenceTest, StepsRunOneAfterAnotherAndTakeTheirStartWhenTheirTurnComes) {
    auto* go = GameObject::Create("Hole");
    std::vector<std::string> calls;
    auto seq = TweenEngine::sequence();
    seq->append(TweenEngine::scale(go, {15, 15, 15}, 0.5f))
        .append(0.5f)
        .append(TweenEngine::scale(go, {1, 1, 1}, 0.5f))
        .append([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(seq->remaining(), 1.5f);
    Run(2);
    EXPECT_FLOAT_EQ(ScaleX(go), 15.f);
    Run(2);
    EXPECT_FLOAT_EQ(ScaleX(go), 15.f) << "the pause";
    Run(1);
    EXPECT_FLOAT_EQ(ScaleX(go), 8.f) << "the second scale starts from the first one's end";
    EXPECT_TRUE(calls.empty());
    Run(1);
    EXPECT_FLOAT_EQ(ScaleX(go), 1.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"done"})) << "the call runs in the frame its predecessor ends";
    EXPECT_FALSE(seq->isRunning());
}

TEST_F(TweenSequenceTest, AnOwnDelayAddsToTheWaitAndLoopsCountTheirLegs) {
    auto* go = GameObject::Create("Label");
    std::vector<int> order;
    auto seq = TweenEngine::sequence();
    seq->append(TweenEngine::value(go, 0.f, 1.f, 0.25f).setLoopPingPong(2))
        .append(TweenEngine::value(go, 0.f, 1.f, 0.25f).setDelay(0.25f).setOnStart([&] { order.push_back(1); }))
        .append([&] { order.push_back(2); });
    EXPECT_FLOAT_EQ(seq->remaining(), 1.f);
    Run(2);
    EXPECT_TRUE(order.empty());
    Run(1);
    EXPECT_EQ(order, (std::vector<int>{1})) << "starts after two legs and its own delay";
    Run(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenSequenceTest, ResetDropsPendingStepsAndAppendingAfterTheEndStartsNow) {
    auto* go = GameObject::Create("Cell");
    int calls = 0;
    auto seq = TweenEngine::sequence();
    seq->append(TweenEngine::scale(go, {2, 2, 2}, 0.5f)).append([&] { ++calls; });
    Run(1);
    seq->reset();
    Run(4);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(ScaleX(go), 1.5f) << "the cancelled scale stays where it was";
    EXPECT_FALSE(seq->isRunning());

    // A sequence that appends its own restart keeps going, each round starting from now.
    std::function<void()> round = [&] {
        ++calls;
        if (calls < 3) seq->append(0.25f).append(round);
    };
    seq->append(round);
    Run(1);
    EXPECT_EQ(calls, 1);
    Run(1);
    EXPECT_EQ(calls, 2);
    Run(1);
    EXPECT_EQ(calls, 3);
    Run(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenSequenceTest, CallsBoundToAnObjectGoWithItsTweens) {
    auto* go = GameObject::Create("Star");
    int calls = 0;
    auto seq = TweenEngine::sequence();
    seq->append(0.25f).append(go, [&] { ++calls; });
    TweenEngine::cancel(go);
    Run(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
