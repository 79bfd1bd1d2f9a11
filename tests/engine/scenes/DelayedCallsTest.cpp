/*
 * Schedules named calls on a behaviour and steps the app to see which of them run, after a cancel
 * by name and after the behaviour's object is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/engine/scenes/DelayedCalls.h"
#include "support/TestSupport.h"

using engine::DelayedCalls;

namespace {

struct Host : engine::Behaviour {};

class Delayed : public qmtest::AppTest {};

// Quarter-second frames keep every expected moment exact.
TEST_F(Delayed, RunsAfterGameSecondsUnlessCancelledByName) {
    auto* host = engine::GameObject::Create("H")->AddComponent<Host>();
    std::vector<std::string> ran;
    DelayedCalls::Invoke(host, "EnableWork", 0.5f, [&] { ran.push_back("enable"); });
    DelayedCalls::Invoke(host, "DisableWork", 0.75f, [&] { ran.push_back("disable"); });
    EXPECT_TRUE(DelayedCalls::IsInvoking(host, "EnableWork"));
    Frames(1, 0.25f);
    DelayedCalls::CancelInvoke(host, "EnableWork");
    EXPECT_FALSE(DelayedCalls::IsInvoking(host, "EnableWork"));
    // The clock reaches 1 s, past both delays, so the cancelled call would have shown up.
    // Cancelling one name leaves the other call of the same host in place.
    Frames(3, 0.25f);
    EXPECT_EQ(ran, std::vector<std::string>{"disable"});
    EXPECT_FALSE(DelayedCalls::IsInvoking(host, "DisableWork"));

    DelayedCalls::Invoke(host, "EnableWork", 0.5f, [&] { ran.push_back("late"); });
    engine::GameObject::Destroy(host->gameObject());
    Frames(4, 0.25f);
    EXPECT_EQ(ran.size(), 1u) << "a call ends with its behaviour";
}

}  // namespace
