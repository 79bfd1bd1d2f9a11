/*
 * Drives the memory board's rules with no scene, stepping time by hand through Advance. A board is
 * dealt from a fixed seed, its appearance wave is run to the end, and then taps and tools change
 * the cards' states. A tap starts a turn of a quarter second, and the pair is judged once the turn
 * is over, so the tests advance 0.25 s before they look at results. Counters on the board's events
 * show that a match, a mismatch or an opening is reported exactly when it should be.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/text/Randomizer.h"
#include "minigames/memorycards/BoardModel.h"

namespace {

using MiniGames::MemoryCards::BoardModel;
using ModelCardState = MiniGames::MemoryCards::CardModel::StateType;
using BoardState = BoardModel::StateType;

// A 4 x 5 board dealt with a fixed seed; Land() runs the appearance wave to its end.
struct DealtBoard {
    BoardModel m;
    int matches = 0, mismatches = 0, opens = 0;
    // Seeds the generator before Create so that the deal repeats from run to run. The board has
    // four columns, so slots should be a multiple of four: 28 gives 7 rows. The handlers hold
    // this, so a DealtBoard must not be copied or moved.
    explicit DealtBoard(int slots = 20, int seed = 3) {
        Randomizer::InitState(seed);
        m.Create(slots, 4, slots / 4);
        m.OnMatch.Add([this] { ++matches; });
        m.OnMismatch.Add([this] { ++mismatches; });
        m.OnCardOpen.Add([this](int) { ++opens; });
    }
    // Five seconds cover both the delays of the wave and the landing of the last card, after which
    // the cards are closed and can be tapped.
    void Land() {
        m.ShowAnimation();
        m.Advance(5);
    }
    // The first card with picture `id` other than `not`, or of another picture when `same` is false.
    int Find(int of, bool same, int skip = -1) const {
        for (int i = 0; i < static_cast<int>(m.Cards().size()); ++i)
            if (i != of && i != skip && (m.At(i).id == m.At(of).id) == same) return i;
        // No card fits. Callers use the index unchecked, so they have to ask for a card that the
        // deal is sure to contain.
        return -1;
    }
};

}  // namespace

TEST(MemoryBoardModel, DealsEveryPictureInPairsAndFourfoldPastTwentyFour) {
    // The list for 28 slots is empty because that size has its own checks below: 28 slots need 14
    // pairs but there are 12 pictures, so two pictures appear on four cards, and 2 * 4 + 10 * 2 =
    // 28.
    for (const auto& c : std::vector<std::pair<int, std::vector<int>>>{
             {20, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}, {24, std::vector<int>(12, 2)}, {28, std::vector<int>{}}}) {
        for (int seed : {1, 7, 42}) {
            DealtBoard b(c.first, seed);
            std::map<int, int> perId;
            for (const auto& card : b.m.Cards()) {
                EXPECT_GE(card.id, 1);
                EXPECT_LE(card.id, BoardModel::MaxCardId);
                ++perId[card.id];
            }
            // Which pictures are dealt depends on the seed, so the test compares how often they
            // occur and not their numbers.
            std::multiset<int> counts;
            for (auto [id, n] : perId) counts.insert(n);
            if (c.first == 28) {
                EXPECT_EQ(perId.size(), 12u) << "28 slots";
                EXPECT_EQ(counts.count(4), 2u) << "28 slots: two pictures on four cards";
                EXPECT_EQ(counts.count(2), 10u);
            } else {
                EXPECT_EQ(counts, std::multiset<int>(c.second.begin(), c.second.end())) << c.first << " slots";
            }
            EXPECT_EQ(b.m.MatchCount(), c.first / 2);
        }
    }
}

TEST(MemoryBoardModel, WaveSnakesFromTheLastRowAndTheBoardIdlesAfterTheLargestDelay) {
    DealtBoard b;
    struct Case {
        int x, y;
        float delay;
    };
    // The five delays fit 0.05 s times a count of 4 * y, plus 4 - x on odd rows or plus x on even
    // ones. For x 3, y 1 that is 5 * 0.05 = 0.25, and for x 0, y 5 it is 24 * 0.05 = 1.2.
    for (const Case& c : {Case{3, 1, 0.25f}, Case{0, 1, 0.4f}, Case{0, 2, 0.4f}, Case{3, 2, 0.55f}, Case{0, 5, 1.2f}})
        EXPECT_NEAR(b.m.GetDelay(c.x, c.y), c.delay, 1e-5) << "x " << c.x << " y " << c.y;
    // Slot order: the first row is y = CountY, the last y = 1.
    for (const auto& card : b.m.Cards()) {
        EXPECT_EQ(card.x, card.slot % 4);
        EXPECT_EQ(card.y, 5 - card.slot / 4);
    }
    int finished = 0;
    b.m.OnShowAnimationFinished.Add([&] { ++finished; });
    b.m.ShowAnimation();
    EXPECT_FALSE(b.m.Tap(0)) << "no taps while falling in";
    // Just short of the largest delay of 1.2 s; the next step takes the total to 1.21 s.
    b.m.Advance(1.19f);
    EXPECT_EQ(b.m.State(), BoardState::ShowAnimation);
    b.m.Advance(0.02f);  // largest delay: x = 0 of the first row (odd) 1.2 s
    EXPECT_EQ(b.m.State(), BoardState::Idle);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(b.m.At(0).state, ModelCardState::ShowAnimation) << "cards still land after the board idles";
    b.m.Advance(1.3f);
    for (const auto& card : b.m.Cards()) EXPECT_EQ(card.state, ModelCardState::Closed);
}

TEST(MemoryBoardModel, TapsCountOnlyOnClosedCardsAndAMismatchStaysUpWhileTheBoardIdles) {
    DealtBoard b;
    b.Land();
    // A card with a different picture, so that the two taps end in a mismatch whatever the seed
    // dealt.
    const int first = 0, other = b.Find(0, false);
    int clicks = 0;
    b.m.OnCardClick.Add([&](int) { ++clicks; });
    ASSERT_TRUE(b.m.Tap(first));
    EXPECT_FALSE(b.m.Tap(first)) << "turning";
    b.m.Advance(0.25f);
    EXPECT_EQ(b.m.State(), BoardState::Select);
    EXPECT_FALSE(b.m.Tap(first)) << "open";
    ASSERT_TRUE(b.m.Tap(other));
    b.m.Advance(0.25f);
    EXPECT_EQ(b.mismatches, 1);
    EXPECT_EQ(b.m.State(), BoardState::Idle);
    EXPECT_EQ(b.m.At(first).state, ModelCardState::CloseAnimation);
    // A mismatched card counts as closing from the moment the pair is judged, although its front
    // stays up for a while longer.
    EXPECT_TRUE(b.m.At(first).frontShown);
    EXPECT_FALSE(b.m.Tap(first)) << "closing";
    // Skips the second card as well, since that one is also closing and would refuse the tap.
    const int third = b.Find(0, false, other);
    EXPECT_TRUE(b.m.Tap(third)) << "another card may be tapped while the pair is still up";
    b.m.Advance(0.5f);
    EXPECT_EQ(b.m.At(first).state, ModelCardState::CloseAnimation);
    // Half a second after the mismatch the card was still closing; at 0.75 s it is closed, with
    // front and highlight gone.
    b.m.Advance(0.25f);
    EXPECT_EQ(b.m.At(first).state, ModelCardState::Closed);
    EXPECT_FALSE(b.m.At(first).frontShown);
    EXPECT_FALSE(b.m.At(first).highlight);
    // Three taps were accepted, on the first, the other and the third card. The refused ones
    // raised no click.
    EXPECT_EQ(clicks, 3);

    // Same picture: both matched, and matched cards take no taps.
    const int twin = b.Find(third, true);
    ASSERT_TRUE(b.m.Tap(twin));
    b.m.Advance(0.25f);
    EXPECT_EQ(b.matches, 1);
    EXPECT_EQ(b.m.At(third).state, ModelCardState::Matched);
    EXPECT_EQ(b.m.At(twin).state, ModelCardState::Matched);
    EXPECT_FALSE(b.m.Tap(twin));
}

TEST(MemoryBoardModel, OneCardTwiceClosesWithoutAnEvent) {
    DealtBoard b;
    b.Land();
    ASSERT_TRUE(b.m.Tap(0));
    b.m.Advance(0.25f);
    // The show-all tool turns the open card back while the board keeps it selected.
    b.m.UseShowAllHint();
    b.m.Advance(3.5f);
    ASSERT_EQ(b.m.At(0).state, ModelCardState::Closed);
    // The board still has card 0 as its first choice, so this tap makes the same card the second
    // one too. It would match itself by picture, and the test wants neither event, only the card
    // closing again.
    ASSERT_TRUE(b.m.Tap(0));
    b.m.Advance(0.25f);
    EXPECT_EQ(b.matches + b.mismatches, 0);
    EXPECT_EQ(b.m.At(0).state, ModelCardState::CloseAnimation);
    EXPECT_EQ(b.m.State(), BoardState::Idle);
}

TEST(MemoryBoardModel, OpenPairToolOpensTheTwinOfTheOpenCardOrAWholePair) {
    DealtBoard b;
    b.Land();
    ASSERT_TRUE(b.m.Tap(5));
    b.m.Advance(0.25f);
    // One card is open, so the tool has to turn just its twin and finish the pair that the player
    // began.
    b.m.UseOpenPairHint();
    EXPECT_EQ(b.m.State(), BoardState::OpenPairHint);
    EXPECT_FALSE(b.m.Tap(b.Find(5, false))) << "no taps while the tool turns cards";
    b.m.Advance(0.25f);
    EXPECT_EQ(b.matches, 1);
    EXPECT_TRUE(b.m.At(b.Find(5, true)).isHinted);
    EXPECT_FALSE(b.m.At(5).isHinted);
    EXPECT_EQ(b.m.State(), BoardState::Idle);

    // Nothing is open now, so the tool picks and turns two cards itself, and both carry the hinted
    // mark.
    b.m.UseOpenPairHint();
    b.m.Advance(0.25f);
    EXPECT_EQ(b.matches, 2);
    EXPECT_EQ(b.mismatches, 0);
    EXPECT_TRUE(b.m.At(b.m.SelectedCard1()).isHinted);
    EXPECT_TRUE(b.m.At(b.m.SelectedCard2()).isHinted);
}

TEST(MemoryBoardModel, ShowAllOpensEveryCardForThreeSecondsWithoutOpenEvents) {
    DealtBoard b;
    b.Land();
    // A pair is matched first to show that the tool leaves matched cards face up when it ends.
    ASSERT_TRUE(b.m.Tap(0));
    ASSERT_TRUE(b.m.Tap(b.Find(0, true)));
    b.m.Advance(0.25f);
    // Taken after the pair was opened, so a difference at the end could only come from the tool.
    const int opens = b.opens;
    b.m.UseShowAllHint();
    b.m.Advance(0.25f);
    for (const auto& card : b.m.Cards()) {
        EXPECT_TRUE(card.frontShown);
        if (card.state != ModelCardState::Matched) {
            EXPECT_FALSE(card.highlight);
        }
    }
    // 2.95 s after the start the cards are still up; the next step reaches 3.25 s, past the three
    // seconds.
    b.m.Advance(2.7f);
    EXPECT_TRUE(b.m.At(1).frontShown);
    b.m.Advance(0.3f);
    for (const auto& card : b.m.Cards()) EXPECT_EQ(card.frontShown, card.state == ModelCardState::Matched);
    EXPECT_EQ(b.opens, opens);
    EXPECT_EQ(b.matches, 1);
    EXPECT_EQ(b.mismatches, 0);
    EXPECT_EQ(b.m.State(), BoardState::Idle);
}

TEST(MemoryBoardModel, TutorRiggingSwapsWithAClosedUnhintedCardOrLeavesTheIds) {
    DealtBoard b;
    b.Land();
    const int first = 0;
    const int other = b.Find(first, false);
    // Makes the second card show the first one's picture by swapping with a closed card, so the
    // board keeps its pairs. The call below does the reverse and makes the two differ.
    ASSERT_TRUE(b.m.SetTutorMatch(first, other));
    EXPECT_EQ(b.m.At(other).id, b.m.At(first).id);
    ASSERT_TRUE(b.m.SetTutorMismatch(first, other));
    EXPECT_NE(b.m.At(other).id, b.m.At(first).id);

    // While the cards still fall in there is no closed twin: the ids stay.
    DealtBoard falling;
    // The wave has only been started, not run, so no card is closed yet and there is nothing to
    // swap with.
    falling.m.ShowAnimation();
    const int farOther = falling.Find(0, false);
    const int id = falling.m.At(farOther).id;
    EXPECT_FALSE(falling.m.SetTutorMatch(0, farOther));
    EXPECT_EQ(falling.m.At(farOther).id, id);
}

TEST(MemoryBoardModel, HideWaveEndsAfterTheLargestDelayAndAQuarterSecond) {
    DealtBoard b;
    b.Land();
    // Leaves one card in the middle of its turn when the hiding starts, for the check at the end
    // that this turn does not go on and change the card's state.
    ASSERT_TRUE(b.m.Tap(0));
    int done = 0;
    b.m.HideAnimation([&] { ++done; });
    // The end is due at 1.2 + 0.25 = 1.45 s, so it must not have come at 1.44 s and must have come
    // at 1.46 s.
    b.m.Advance(1.44f);
    EXPECT_EQ(done, 0);
    b.m.Advance(0.02f);
    EXPECT_EQ(done, 1);
    b.m.Advance(1);
    for (const auto& card : b.m.Cards()) EXPECT_EQ(card.state, ModelCardState::HideAnimation) << "no turn outlives it";
}

TEST(MemoryBoardModel, OpenPairToolOnALargeBoardSkipsMatchedTwins) {
    DealtBoard b(28);
    b.Land();
    // A picture on four cards: match two of them, then ask the tool for the third's twin.
    std::map<int, std::vector<int>> byId;
    // Groups the slots by picture, since the seed decides which two pictures are on four cards.
    for (int i = 0; i < 28; ++i) byId[b.m.At(i).id].push_back(i);
    const auto four = std::find_if(byId.begin(), byId.end(), [](const auto& e) { return e.second.size() == 4; });
    ASSERT_NE(four, byId.end());
    const auto& cards = four->second;
    ASSERT_TRUE(b.m.Tap(cards[0]));
    ASSERT_TRUE(b.m.Tap(cards[1]));
    b.m.Advance(0.25f);
    ASSERT_EQ(b.matches, 1);
    ASSERT_TRUE(b.m.Tap(cards[2]));
    b.m.Advance(0.25f);
    // Two of the four cards are matched and a third is open. The tool has to pass over the matched
    // ones and open the last, the only one that can still make a pair.
    b.m.UseOpenPairHint();
    b.m.Advance(0.25f);
    EXPECT_EQ(b.matches, 2);
    EXPECT_EQ(b.m.At(cards[3]).state, ModelCardState::Matched);
}
