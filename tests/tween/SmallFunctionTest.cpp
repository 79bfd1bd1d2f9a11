/*
 * Checks a move-only style of use for the callable wrapper: where it stores its target, how
 * ownership passes on a move, and when it counts as empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/tween/SmallFunction.h"

using engine::SmallFunction;

namespace {

TEST(SmallFunction, KeepsSmallTargetsInlineAndLargeOnesOnTheHeap) {
    int hits = 0;
    SmallFunction<void()> small([&hits] { ++hits; });
    EXPECT_TRUE(small.IsInline());
    small();
    std::array<int, 64> big{};
    big[63] = 5;
    SmallFunction<int()> large([big] { return big[63]; });
    EXPECT_TRUE(large);
    EXPECT_FALSE(large.IsInline());
    EXPECT_EQ(large(), 5);
    EXPECT_EQ(hits, 1);
}

TEST(SmallFunction, MovesAndReleasesItsTargetOnce) {
    auto token = std::make_shared<int>(7);
    SmallFunction<int(int)> a([token](int x) { return *token + x; });
    // The use count shows how many copies of the target exist: one for token and one for the
    // capture. It must still be 2 after both moves, and 1 once the wrapper is cleared.
    EXPECT_EQ(token.use_count(), 2);
    SmallFunction<int(int)> b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b(1), 8);
    SmallFunction<int(int)> c;
    c = std::move(b);
    EXPECT_EQ(token.use_count(), 2);
    c = nullptr;
    EXPECT_EQ(token.use_count(), 1);
}

TEST(SmallFunction, EmptyCallablesStayEmpty) {
    // An empty std::function is itself an object, so the wrapper has to look inside it to count as
    // empty.
    std::function<void()> none;
    SmallFunction<void()> fromEmpty(none);
    EXPECT_FALSE(fromEmpty);
    void (*nullFn)() = nullptr;
    EXPECT_FALSE(SmallFunction<void()>(nullFn));
    EXPECT_FALSE(SmallFunction<void()>(nullptr));
    std::function<void()> some = [] {};
    EXPECT_TRUE(SmallFunction<void()>(some));
}

}  // namespace
