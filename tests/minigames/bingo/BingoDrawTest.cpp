/*
 * Checks the order in which bingo numbers are drawn and the arithmetic that shows balls and cards.
 * Build turns the cards' win lines into ten rounds in one flat list, and a further pass keeps
 * equal numbers apart where enough others exist. GetNumber then walks that list in a circle and
 * passes over numbers already marked through Check. The ball and layout tests need no scene, since
 * they call static functions with plain values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/text/Randomizer.h"
#include "minigames/bingo/Ball.h"
#include "minigames/bingo/BingoDraw.h"
#include "minigames/bingo/BingoView.h"

namespace {

using MiniGames::Bingo::Ball;
using MiniGames::Bingo::BingoDraw;
using MiniGames::Bingo::BingoView;

// Any seven neighbours in the list must differ. Position 10 is compared with 4 to 9, and positions
// below 6 with everything before them.
void ExpectNoRepeatWithinSeven(const std::vector<int>& list) {
    for (std::size_t p = 1; p < list.size(); ++p)
        for (std::size_t q = p >= 6 ? p - 6 : 0; q < p; ++q)
            ASSERT_NE(list[p], list[q]) << "positions " << q << " and " << p;
}

}  // namespace

TEST(BingoDrawTest, OneCardWithTheDefaultsDrawsTenRoundsOfThirtyWithEachWinNumberOncePerRound) {
    for (int seed = 1; seed <= 20; ++seed) {
        Randomizer::InitState(seed);
        BingoDraw d;
        const std::vector<int> win{3, 20, 33, 50, 70};
        // A win time of 60 at speed 1 with one card, divided by the 2, gives rounds of 30 numbers;
        // ten rounds make the 300 checked next.
        d.Build({win}, 60, 1, 1, 2, std::nullopt);
        ASSERT_EQ(d.numbers.size(), 300u);
        EXPECT_EQ(d.winNumbers, (std::set<int>(win.begin(), win.end())));
        ExpectNoRepeatWithinSeven(d.numbers);
        for (int n : d.numbers) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 75);
        }
        // The pass may replace a win number that repeats across a round's edge; inside each round every one
        // otherwise comes up once.
        for (int k = 0; k < 10; ++k) {
            std::map<int, int> count;
            for (int i = 0; i < 30; ++i) ++count[d.numbers[static_cast<std::size_t>(30 * k + i)]];
            for (int w : win) EXPECT_LE(count[w], 1) << "seed " << seed << " round " << k;
        }
    }
}

TEST(BingoDrawTest, RoundSizeIsCappedAtSeventyFiveAndNeverBelowTheWinNumbers) {
    struct Case {
        float winTime, speed;
        int cards;
        int expected;
    } cases[] = {{60, 1, 1, 30}, {60, 1, 2, 60}, {60, 1, 10, 75}, {60, 2, 1, 60}, {10, 1, 1, 5}, {0, 1, 1, 0}};
    // The size is win time times speed times cards divided by 2, capped at 75: two cards give 60,
    // while ten would give 300 and are cut to 75.
    for (const auto& c : cases) EXPECT_EQ(BingoDraw::RoundSize(c.winTime, c.speed, c.cards, 2), c.expected);

    // Ten cards of distinct lines: rounds of 75 with every win number and picks of the others.
    Randomizer::InitState(4);
    std::vector<std::vector<int>> lines;
    // Line k takes one number from each column, such as 1, 16, 31, 46, 61 for k = 0. Ten lines
    // hold 50 different win numbers and leave 25 others to fill each round.
    for (int k = 0; k < 10; ++k) lines.push_back({k + 1, k + 16, k + 31, k + 46, k + 61});
    BingoDraw d;
    d.Build(lines, 60, 1, 10, 2, std::nullopt);
    EXPECT_EQ(d.numbers.size(), 750u);
    ExpectNoRepeatWithinSeven(d.numbers);

    // A round shorter than the win numbers still holds them all.
    BingoDraw few;
    // The formula gives only 4 / 2 = 2 numbers here, so the round is raised to the five win
    // numbers, and ten rounds hold 50.
    few.Build({{1, 16, 31, 46, 61}}, 4, 1, 1, 2, std::nullopt);
    EXPECT_EQ(few.numbers.size(), 50u);
}

TEST(BingoDrawTest, WithFewerThanSevenOthersTheNoRepeatPassIsSkipped) {
    Randomizer::InitState(6);
    // 70 win numbers leave 5 others; the rounds are 75 long: repeats within seven must occur somewhere.
    std::vector<std::vector<int>> lines;
    // The lines cover 1 to 70 without gaps, which leaves only 71 to 75 as replacements. They need
    // not be real card columns, since Build takes any lists.
    for (int k = 0; k < 14; ++k) lines.push_back({5 * k + 1, 5 * k + 2, 5 * k + 3, 5 * k + 4, 5 * k + 5});
    BingoDraw d;
    d.Build(lines, 60, 1, 14, 2, std::nullopt);
    ASSERT_EQ(d.numbers.size(), 750u);
    bool repeat = false;
    for (std::size_t p = 1; p < d.numbers.size() && !repeat; ++p)
        for (std::size_t q = p >= 6 ? p - 6 : 0; q < p; ++q) repeat = repeat || d.numbers[p] == d.numbers[q];
    EXPECT_TRUE(repeat);
}

TEST(BingoDrawTest, TheTutorialNumberIsKeptOutOfPositionsOneToFive) {
    for (int seed = 1; seed <= 30; ++seed) {
        Randomizer::InitState(seed);
        BingoDraw d;
        // The tutorial number 40 is also a win number, so it has to be moved away from the early
        // positions and not dropped. Position 0 lies outside the rule and is not checked.
        d.Build({{1, 16, 40, 46, 61}}, 60, 1, 1, 2, 40);
        for (std::size_t p = 1; p <= 5; ++p) EXPECT_NE(d.numbers[p], 40) << "seed " << seed;
    }
}

TEST(BingoDrawTest, GetNumberSkipsMarkedNumbersCyclicallyAndKeepsDrawnOnesMarkable) {
    BingoDraw d;
    EXPECT_EQ(d.GetNumber(), 1) << "an empty list";
    d.numbers = {4, 8, 15, 16};
    d.activeNumbers.clear();
    EXPECT_EQ(d.GetNumber(), 4);
    d.Check(8);
    d.Check(15);
    // The reading position stands behind the 4, so 8 and 15 are passed over as marked and 16 is
    // returned. The next read wraps round to the start.
    EXPECT_EQ(d.GetNumber(), 16);
    EXPECT_EQ(d.GetNumber(), 4) << "cyclic";
    d.Check(4);
    d.Check(16);
    // Every entry marked: the whole list is read once and the last one read comes back.
    EXPECT_EQ(d.GetNumber(), 4);
    EXPECT_EQ(d.numberIndex, 1);
    // Marking does not take a number out of the active ones. 15 was skipped on every read and
    // never returned, so it becomes active only through AddNumber.
    EXPECT_TRUE(d.IsActiveNumber(4));
    EXPECT_TRUE(d.IsActiveNumber(16));
    EXPECT_FALSE(d.IsActiveNumber(15)) << "never shown";
    d.AddNumber(15);
    EXPECT_TRUE(d.IsActiveNumber(15));
}

TEST(BingoDrawTest, BallsShowTheirColumnsLetterSpriteAndColour) {
    // The table tests the edges of the groups of fifteen: 15 is still B and 16 already I. The last
    // group uses Ball0, not Ball5, and numbers outside 1 to 75 give empty strings.
    struct Case {
        int n;
        const char* letter;
        const char* sprite;
    } cases[] = {{1, "B", "Ball1"},  {15, "B", "Ball1"}, {16, "I", "Ball2"}, {45, "N", "Ball3"}, {46, "G", "Ball4"},
                 {60, "G", "Ball4"}, {61, "O", "Ball0"}, {75, "O", "Ball0"}, {0, "", ""},        {76, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Ball::GetLetter(c.n), c.letter) << c.n;
        EXPECT_EQ(Ball::GetSpriteName(c.n), c.sprite) << c.n;
    }
    const auto g = Ball::GetColor(50);
    EXPECT_FLOAT_EQ(g.r, 0.1682093f);
    EXPECT_FLOAT_EQ(g.g, 0.3329667f);
    EXPECT_FLOAT_EQ(g.b, 0.5660378f);
    EXPECT_FLOAT_EQ(g.a, 1.f);
    EXPECT_FLOAT_EQ(Ball::GetColor(99).r, 0.f);
}

TEST(BingoDrawTest, CardsAreLaidOutCentredOrAtThePanelsOrigin) {
    EXPECT_FLOAT_EQ(BingoView::FirstCardX(1, 400, 1000, 120), -120);
    EXPECT_FLOAT_EQ(BingoView::FirstCardX(2, 400, 400, 0), -200);
    EXPECT_FLOAT_EQ(BingoView::FirstCardX(2, 400, 1200, 0), -200);
    // Ten cards of 400 centred would start at -1800, outside a view of 1000, so the row starts at
    // the view's left edge, -500. Two cards fit and start at -200.
    EXPECT_FLOAT_EQ(BingoView::FirstCardX(10, 400, 1000, 0), -500);
    EXPECT_FLOAT_EQ(BingoView::FirstCardX(3, 400, 200, 0), -100) << "a narrow view keeps the first card inside";
}

TEST(BingoDrawTest, TheCardsAndBallsShrinkIntoANarrowerFieldAndAreCentredInAWiderOne) {
    struct Case {
        const char* screen;
        float left, right, scale, x;
    };
    // The field the row was laid out in is [-910, 670] (1920x1080); 240 units of HUD column on the right.
    for (const Case& c : {Case{"1920x1080", -910, 670, 1, 0}, Case{"2340x1080", -1109, 869, 1, 0},
                          Case{"2048x1536", -682.5f, 442.5f, 1125.f / 1580.f, -120 + 120 * 1125.f / 1580.f}}) {
        // The wide screen spans 1978 units against 1580, but the scale stops at 1. The narrow one
        // spans 1125, so the scale is about 0.712; both centres lie at -120, which gives x = -120
        // + 120 * 0.712, about -34.6.
        const auto fit = BingoView::FitSpan(-910, 670, c.left, c.right);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.screen;
        EXPECT_NEAR(fit.x, c.x, 1e-3) << c.screen;
        // Both ends of the laid-out field land inside the screen's.
        EXPECT_GE(-910 * fit.scale + fit.x, c.left - 1e-3) << c.screen;
        EXPECT_LE(670 * fit.scale + fit.x, c.right + 1e-3) << c.screen;
    }
    // A field without width cannot give a ratio, so the fit falls back to scale 1 and no shift.
    const auto none = BingoView::FitSpan(0, 0, -100, 100);
    EXPECT_FLOAT_EQ(none.scale, 1);
    EXPECT_FLOAT_EQ(none.x, 0);
}
