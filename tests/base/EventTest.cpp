/*
 * Checks which listeners an event calls, and when, as they are added, removed and swapped. A
 * listener is removed either by its object and member function or by the connection that Add
 * returned.
 */
#include <gtest/gtest.h>

#include "platform/base/Event.h"

namespace {
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
};
}  // namespace

TEST(Event, ListenerAddedTwiceRunsTwiceAndNeedsTwoRemoves) {
    engine::Event<> ev;
    Counter c;
    ev.Add(&c, &Counter::Hit);
    ev.Add(&c, &Counter::Hit);
    ev.Raise();
    EXPECT_EQ(c.hits, 2);
    // One Remove drops one of the two equal registrations, so the next raise adds a single hit: 2
    // becomes 3.
    ev.Remove(&c, &Counter::Hit);
    ev.Raise();
    EXPECT_EQ(c.hits, 3);
    ev.Remove(&c, &Counter::Hit);
    ev.Raise();
    EXPECT_EQ(c.hits, 3);
    ev.Remove(&c, &Counter::Hit);  // removing an absent listener is harmless
    EXPECT_TRUE(ev.Empty());
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    engine::Event<int> ev;
    std::vector<std::string> calls;
    engine::Connection second;
    // The connections are captured by reference because they are filled in only after the lambda
    // is built; it reads them during the raise.
    engine::Connection first = ev.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        ev.Remove(first);
        ev.Remove(second);
        ev.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = ev.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    ev.Raise(1);
    ev.Raise(2);
    // In the first raise the removed second listener still runs and the new one does not. The
    // second raise reaches only the late one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "late2"}));
}

TEST(Event, RaiseWithoutListenersDoesNothing) {
    engine::Event<bool> ev;
    ev.Raise(true);
    Counter a, b;
    ev.Add([&](bool) { a.Hit(); });
    ev.Remove(&b, &Counter::Hit);  // another object's member never matches
    ev.Raise(false);
    EXPECT_EQ(a.hits, 1);
}

TEST(Event, SwappedListenersRunForTheirNewEventAndKeepTheirRemovalKeys) {
    engine::Event<> button, kept;
    Counter own, first;
    button.Add(&own, &Counter::Hit);
    const auto token = kept.Add([&] { first.Hit(); });
    button.Swap(kept);
    button.Raise();
    EXPECT_EQ((std::pair{own.hits, first.hits}), (std::pair{0, 1}));
    kept.Raise();
    EXPECT_EQ(own.hits, 1);
    // The token came from kept, but its listener now sits in button, so it has to be removed
    // there.
    button.Remove(token);
    kept.Remove(&own, &Counter::Hit);
    EXPECT_TRUE(button.Empty());
    EXPECT_TRUE(kept.Empty());
}
