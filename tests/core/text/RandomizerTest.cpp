/*
 * Tests the shared random stream by replay: Draws records what GetRandValue yields from a fixed
 * seed, the stream is seeded again, and the method under test must match those draws one by one.
 * This fixes which draws a method takes and how many, not merely that its results look random. The
 * stream is static state, so SetUp seeds it before each fixture test. Draws leaves it advanced, so
 * a test must call InitState again before it compares. CreateRandomOrder is the exception and must
 * leave this stream untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

#include "core/text/Randomizer.h"

namespace {

class RandomizerTest : public ::testing::Test {
protected:
    // The literal values in SeriesOfAFixedSeedIsStable belong to this seed; changing it means
    // working them out anew.
    static constexpr int kSeed = 20270315;
    void SetUp() override { Randomizer::InitState(kSeed); }

    // The draws a fresh stream with kSeed gives for `count` calls of GetRandValue(begin, end).
    static std::vector<int> Draws(int count, int begin, int end) {
        // Seeding here makes the result independent of earlier draws; afterwards the stream stands
        // `count` draws in.
        Randomizer::InitState(kSeed);
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(Randomizer::GetRandValue(begin, end));
        return out;
    }
};

TEST_F(RandomizerTest, IntegerRangesExcludeTheUpperBound) {
    // With equal bounds the range holds nothing to exclude, and the bound itself is returned.
    EXPECT_EQ(Randomizer::GetRandValue(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(Randomizer::GetRandValue(0, 1), 0);
        const int v = Randomizer::GetRandValue(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The values -3 to 3 make seven. As the seed is fixed, this outcome is the same on each run
    // and not a matter of luck.
    EXPECT_EQ(seen.size(), 7u);  // every value of the range turns up
}

// Reversed bounds keep their roles: the first is included and the second excluded, so (4, 1) gives
// 4, 3 or 2.
TEST_F(RandomizerTest, ReversedAndExtremeIntegerRanges) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Randomizer::GetRandValue(4, 1);
        ASSERT_GT(v, 1);
        ASSERT_LE(v, 4);
        seen.insert(v);
        // The width of this range is 2^32 - 1, which does not fit an int, so it cannot be worked
        // out in int arithmetic.
        const int w = Randomizer::GetRandValue(INT_MIN, INT_MAX);
        ASSERT_LT(w, INT_MAX);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(RandomizerTest, FloatRangesIncludeBothBounds) {
    EXPECT_EQ(Randomizer::GetRandValue(2.5f, 2.5f), 2.5f);
    // Both start outside 0.1 to 0.7 on the far side, so the first draw replaces them.
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 5000; ++i) {
        const float v = Randomizer::GetRandValue(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        const float r = Randomizer::GetRandValue(3.f, -3.f);
        ASSERT_GE(r, -3.f);
        ASSERT_LE(r, 3.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The range is 0.6 wide, so a strip of 0.01 at either end gets about one draw in sixty; 5000
    // draws should reach both.
    EXPECT_LT(lo, 0.11f);
    EXPECT_GT(hi, 0.69f);
}

// Integer and float draws alternate, so the replay also shows that both kinds advance one common
// state in step.
TEST_F(RandomizerTest, SameSeedRepeatsTheSeries) {
    std::vector<float> first, second;
    auto series = [](std::vector<float>& out) {
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Randomizer::GetRandValue(0, 1000)));
            out.push_back(Randomizer::GetRandValue(-1.f, 1.f));
        }
    };
    Randomizer::InitState(99);
    series(first);
    Randomizer::InitState(99);
    series(second);
    EXPECT_EQ(first, second);

    Randomizer::InitState(100);
    std::vector<float> other;
    series(other);
    EXPECT_NE(first, other);
}

// Seeds must give the same values on every platform and build. The expected values were worked out apart
// from this code, from the generator's documented definition (xorshift128, seeding, range mapping).
TEST_F(RandomizerTest, SeriesOfAFixedSeedIsStable) {
    EXPECT_EQ(Draws(8, 0, 1000), (std::vector<int>{835, 106, 355, 827, 229, 443, 436, 348}));
    Randomizer::InitState(kSeed);
    // Compared exactly: a change in how the generator's bits become a float fails here, even in
    // the last place.
    EXPECT_EQ(Randomizer::GetRandValue(0.f, 1.f), 0.8350759744644165f);
}

// A bool costs one draw and equals GetRandValue(0, 2) == 1. A sign costs one float draw from -1 to
// 1: above 0 gives 1, otherwise -1. Drawing differently would shift the results of everything that
// follows on the same seed.
TEST_F(RandomizerTest, FlagsAndSignsFollowTheirDraws) {
    const auto bits = Draws(64, 0, 2);
    Randomizer::InitState(kSeed);
    for (int b : bits) EXPECT_EQ(Randomizer::GetRandBool(), b == 1);

    Randomizer::InitState(kSeed);
    std::vector<float> floats;
    for (int i = 0; i < 64; ++i) floats.push_back(Randomizer::GetRandValue(-1.f, 1.f));
    Randomizer::InitState(kSeed);
    std::set<int> signs;
    for (float f : floats) {
        const int s = Randomizer::GetRandOneMinusOne();
        EXPECT_EQ(s, f > 0.f ? 1 : -1);
        signs.insert(s);
    }
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
}

// Declared out of numeric order and with gaps, so sorting by value differs from both the
// declaration order and the order of the list passed in the test.
enum class Suit { Spades = 3, Hearts = 0, Clubs = 7 };

// The draw indexes the sorted values: index 0 picks Hearts (0), though the list passed starts with
// Clubs (7). An empty list gives Suit{}, which is the value 0.
TEST_F(RandomizerTest, RandomEnumIndexesValuesInAscendingOrder) {
    const auto idx = Draws(30, 0, 3);
    Randomizer::InitState(kSeed);
    const Suit ascending[] = {Suit::Hearts, Suit::Spades, Suit::Clubs};
    for (int i : idx)
        EXPECT_EQ(Randomizer::GetRandEnum<Suit>({Suit::Clubs, Suit::Hearts, Suit::Spades}), ascending[i]);
    EXPECT_EQ(Randomizer::GetRandEnum<Suit>(std::vector<Suit>{}), Suit{});
}

TEST_F(RandomizerTest, RandomElement) {
    // An empty list draws nothing: the next draw is the stream's first.
    const auto expected = Draws(1, 0, 1000);
    Randomizer::InitState(kSeed);
    EXPECT_EQ(Randomizer::GetRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(Randomizer::GetRandomElement(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(Randomizer::GetRandValue(0, 1000), expected[0]);

    // With one element the outcome does not depend on the draw. The stream may have moved, which
    // is why it is seeded again before the picks.
    EXPECT_EQ(Randomizer::GetRandomElement(std::vector<int>{42}), 42);
    const std::vector<int> list{10, 20, 30, 40};
    // A pick takes one draw from 0 up to, but excluding, the list size and returns the element at
    // that index.
    const auto picks = Draws(20, 0, 4);
    Randomizer::InitState(kSeed);
    for (int i : picks) EXPECT_EQ(Randomizer::GetRandomElement(list), list[i]);
}

// Position i swaps with a partner from the whole array, not just from the part still to come.
// Narrowing that range would change the result of each seeded shuffle. Array and list must give
// the same order.
TEST_F(RandomizerTest, ShuffleSwapsEachPositionWithAPartnerFromTheWholeArray) {
    const int n = 10;
    // One draw more than the shuffle needs: the last is what the stream must return next if
    // exactly n were taken.
    const auto partners = Draws(n + 1, 0, n);
    std::vector<int> expected(n);
    std::iota(expected.begin(), expected.end(), 0);
    for (int i = 0; i < n; ++i) std::swap(expected[i], expected[partners[i]]);

    Randomizer::InitState(kSeed);
    std::array<int, n> array{};
    std::iota(array.begin(), array.end(), 0);
    Randomizer::RandomizeArray(array);
    EXPECT_TRUE(std::equal(array.begin(), array.end(), expected.begin()));
    // Exactly n draws were taken.
    EXPECT_EQ(Randomizer::GetRandValue(0, n), partners[n]);

    Randomizer::InitState(kSeed);
    std::vector<int> list(n);
    std::iota(list.begin(), list.end(), 0);
    Randomizer::RandomizeList(list);
    EXPECT_EQ(list, expected);
}

TEST_F(RandomizerTest, ShuffleOfARangeLeavesTheRestInPlace) {
    const auto partners = Draws(4, 2, 6);
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
    // Partners come from 2 to 5, and the first draw belongs to position 2, hence the i - 2.
    // Positions 0, 1, 6 and 7 are never touched.
    for (int i = 2; i < 6; ++i) std::swap(expected[i], expected[partners[i - 2]]);

    Randomizer::InitState(kSeed);
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    Randomizer::RandomizeList(list, 2, 6);
    EXPECT_EQ(list, expected);
}

TEST_F(RandomizerTest, EmptyReversedOrOutsideRangesChangeNothing) {
    const auto first = Draws(1, 0, 1000);
    Randomizer::InitState(kSeed);
    const std::vector<int> original{0, 1, 2, 3, 4};
    std::vector<int> list = original;
    Randomizer::RandomizeList(list, 2, 2);
    Randomizer::RandomizeList(list, 4, 1);
    EXPECT_EQ(list, original);
    EXPECT_EQ(Randomizer::GetRandValue(0, 1000), first[0]);  // nothing was drawn

    // The list has five elements, so an end of 6 lies outside. The exception must come before the
    // first swap, as the list is compared with the original afterwards.
    EXPECT_THROW(Randomizer::RandomizeList(list, 3, 6), std::out_of_range);
    EXPECT_THROW(Randomizer::RandomizeList(list, -1, 2), std::out_of_range);
    EXPECT_EQ(list, original);
}

TEST_F(RandomizerTest, RandomOrder) {
    EXPECT_TRUE(Randomizer::CreateRandomOrder(3, 3).empty());
    // Reversed bounds give as many zeros as the bounds lie apart, here 6 - 2 = 4.
    EXPECT_EQ(Randomizer::CreateRandomOrder(6, 2), (std::vector<int>{0, 0, 0, 0}));
    auto order = Randomizer::CreateRandomOrder(2, 6);
    // Sorting removes the random order and leaves the content: each number from begin up to, but
    // excluding, end, exactly once.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5}));
    auto negative = Randomizer::CreateRandomOrder(-3, 0);
    std::sort(negative.begin(), negative.end());
    EXPECT_EQ(negative, (std::vector<int>{-3, -2, -1}));
}

// The same seed is set before both calls, yet the orders must differ. With 60 numbers there are
// 60! orders, so an accidental match is practically impossible.
TEST_F(RandomizerTest, RandomOrderIgnoresSeedingAndLeavesTheSharedStreamAlone) {
    const auto first = Draws(1, 0, 1000);
    Randomizer::InitState(kSeed);
    const auto a = Randomizer::CreateRandomOrder(0, 60);
    EXPECT_EQ(Randomizer::GetRandValue(0, 1000), first[0]);
    Randomizer::InitState(kSeed);
    const auto b = Randomizer::CreateRandomOrder(0, 60);
    EXPECT_NE(a, b);
}

// Needs no seed, so it stands outside the fixture; the arguments are changed through references.
TEST(RandomizerSwap, ExchangesValues) {
    int a = 1, b = 2;
    Randomizer::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    std::string s = "x", t = "y";
    Randomizer::Swap(s, t);
    EXPECT_EQ(s, "y");
    EXPECT_EQ(t, "x");
}

}  // namespace
