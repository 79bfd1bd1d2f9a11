/*
 * Checks that pictures are dealt in pairs which can be taken off the board in the order of
 * Pairs(). A deal works on a layout in place: it writes the tile ids and moves randomSeed on by
 * one for each attempt, so the seed afterwards tells how many attempts were made. The pairs point
 * at tiles of that layout, which must outlive them. Seeds have to be set before the deal, both the
 * layout's and that of Randomizer, for a result that can be repeated.
 */
#include "minigames/mahjong/MahjongDeal.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MahjongTestSupport.h"
#include "core/text/Randomizer.h"
#include "support/TestSupport.h"

using mahjongtest::At;
using mahjongtest::Make;

namespace {

// The ids come in list order, so two results can be compared tile by tile only when both layouts
// list their tiles alike.
std::vector<int> Ids(const Layout& layout) {
    std::vector<int> ids;
    for (const auto& t : layout.tiles) ids.push_back(t->id);
    return ids;
}

// Plays the dealt pairs back in deal order on the layout: each pair must be free at its moment and match.
void ExpectReplayClears(Layout& layout, const MahjongDeal& deal, const std::string& label) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. The halved count
    // rounds down, so an odd board may keep one tile without a partner.
    ASSERT_EQ(deal.Pairs().size(), layout.tiles.size() / 2) << label;
    for (std::size_t d = 0; d < deal.Pairs().size(); ++d) {
        auto [a, b] = deal.Pairs()[d];
        // Both tiles are checked before either is destroyed. A pair whose second tile is freed
        // only by taking the first must fail here.
        ASSERT_TRUE(a->IsClickable() && b->IsClickable()) << label << ": pair " << d << " is not free";
        ASSERT_EQ(a->id, b->id) << label << ": pair " << d;
        ASSERT_GE(a->id, 0) << label;
        ASSERT_LT(a->id, MahjongDeal::PictureCount) << label;
        a->Destroy(false);
        b->Destroy(false);
    }
    // The replay has cut links between the tiles, so the neighbour lists are worked out again
    // before the layout goes back to the caller.
    layout.CalcNeisForTiles();
}

}  // namespace

TEST(MahjongDealTest, EveryDealOfRowsPyramidsAndStacksReplaysToAClearBoard) {
    struct Case {
        const char* name;
        std::vector<At> tiles;
    };
    const std::vector<Case> cases{{"row of 2", mahjongtest::Row(2)},
                                  {"row of 12", mahjongtest::Row(12)},
                                  {"pyramid 4x3", mahjongtest::Pyramid(4, 3)},
                                  {"pyramid 6x4", mahjongtest::Pyramid(6, 4)},
                                  {"stack of 144", mahjongtest::Stack144()}};
    qmtest::QuietLog quiet;
    for (const Case& c : cases) {
        ASSERT_EQ(c.tiles.size() % 2, 0u) << c.name;
        for (int seed = 0; seed < 40; ++seed) {
            auto layout = Make(c.tiles);
            // A deal may use up several seeds in a row, at most eleven by the failure tests below.
            // Steps of 7919 keep the runs of two cases apart, and the seed in the label is enough
            // to repeat a failure.
            layout->randomSeed = seed * 7919;
            Randomizer::InitOrderState(seed);
            MahjongDeal deal(*layout);
            ASSERT_TRUE(deal.DealAtStart(nullptr)) << c.name << " seed " << seed;
            ExpectReplayClears(*layout, deal, std::string(c.name) + " seed " + std::to_string(seed));
        }
    }
}

TEST(MahjongDealTest, SeventyTwoPairsGiveThirtyPicturesTwiceAndTwelveOnce) {
    auto layout = Make(mahjongtest::Stack144());
    MahjongDeal deal(*layout);
    ASSERT_TRUE(deal.DealAtStart(nullptr));
    // There are 72 pairs but 42 pictures in play: each is used once, and the remaining 30 pairs
    // use 30 of them again. That makes 30 pictures with 4 tiles and 12 with 2, which is 120 + 24 =
    // 144 tiles.
    std::map<int, int> tilesPerPicture;
    for (int id : Ids(*layout)) ++tilesPerPicture[id];
    std::map<int, int> picturesPerCount;
    for (const auto& [id, n] : tilesPerPicture) ++picturesPerCount[n];
    EXPECT_EQ(picturesPerCount, (std::map<int, int>{{2, 12}, {4, 30}}));
}

TEST(MahjongDealTest, SmallBoardsDealOnTheFirstAttempt) {
    struct Case {
        std::vector<At> tiles;
        std::vector<bool> dealt;  // per tile in list order
    };
    // Three in a row: the middle tile is free only once an end is gone, so the ends make the pair.
    for (const Case& c : {Case{mahjongtest::Row(2), {true, true}}, Case{mahjongtest::Row(3), {true, false, true}}}) {
        auto layout = Make(c.tiles);
        layout->randomSeed = 500;
        qmtest::LogCapture log;
        MahjongDeal deal(*layout);
        ASSERT_TRUE(deal.DealAtStart(nullptr));
        // One step of the seed means one attempt.
        EXPECT_EQ(layout->randomSeed, 501);
        EXPECT_FALSE(log.Contains("Unsolvable layout"));
        const auto ids = Ids(*layout);
        int picture = -1;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int x = layout->tiles[i]->x;
            // Ends are found by x, not by index, since the list is ordered by falling x. In a row
            // of 3 the tiles stand at 0, 2 and 4, and 2 * (3 - 1) = 4 is the far end.
            const bool end = x == 0 || x == 2 * (static_cast<int>(ids.size()) - 1);
            EXPECT_EQ(ids[i] != -1, end) << "x " << x;
            if (ids[i] != -1) {
                // The first picture met becomes the one that the other end has to match.
                if (picture == -1) picture = ids[i];
                EXPECT_EQ(ids[i], picture);
            }
        }
    }
}

TEST(MahjongDealTest, StackedTilesFailElevenTimesAndKeepNoPicture) {
    // The lower tile is covered by the upper one, so there are never two free tiles at once and no
    // seed can help.
    auto layout = Make({{0, 0, 0}, {0, 0, 1}});
    auto start = std::make_shared<Layout>(*layout);
    // This id can only become -1 if the failed result is copied over the start layout.
    start->tiles[0]->id = 9;
    layout->randomSeed = 100;
    qmtest::QuietLog quiet;
    qmtest::LogCapture log;
    MahjongDeal deal(*layout);
    EXPECT_FALSE(deal.DealAtStart(start.get()));
    // Eleven attempts move the seed from 100 to 111.
    EXPECT_EQ(log.Count("Unsolvable layout"), 11);
    EXPECT_EQ(Ids(*layout), (std::vector<int>{-1, -1}));
    EXPECT_EQ(Ids(*start), (std::vector<int>{-1, -1})) << "the failure is copied too";
    EXPECT_EQ(layout->randomSeed, 111);
    EXPECT_TRUE(deal.Pairs().empty());
}

TEST(MahjongDealTest, BothGeneratorsSeededRepeatTheDealExactly) {
    // The order state is set to 77 on each call and the board is built afresh, so the layout's
    // seed is the only thing that differs between two calls.
    auto deal = [](int seed) {
        auto layout = Make(mahjongtest::Pyramid(6, 4));
        layout->randomSeed = seed;
        Randomizer::InitOrderState(77);
        MahjongDeal(*layout).DealAtStart(nullptr);
        return Ids(*layout);
    };
    EXPECT_EQ(deal(123), deal(123));
    EXPECT_NE(deal(123), deal(124));
}

TEST(MahjongDealTest, TheStartCopiesIdsAndAReshuffleUsesTheNextSeedOnTheRemainingTiles) {
    auto start = Make(mahjongtest::Pyramid(4, 3));
    start->randomSeed = 40;
    // A copy with tiles and a seed of its own: the deal changes this one, and the ids reach the
    // start layout only because it is passed to DealAtStart.
    auto layout = std::make_shared<Layout>(*start);
    MahjongDeal deal(*layout);
    ASSERT_TRUE(deal.DealAtStart(start.get()));
    EXPECT_EQ(Ids(*start), Ids(*layout));
    EXPECT_EQ(layout->randomSeed, 41);
    const auto startIds = Ids(*start);

    // Take the first dealt pair off the board, then reshuffle what is left.
    auto [a, b] = deal.Pairs()[0];
    // Destroy comes first because the neighbours hold plain pointers to these tiles. Erasing them
    // from the list that owns them without unlinking would leave the neighbours pointing at tiles
    // that are gone.
    a->Destroy(false);
    b->Destroy(false);
    std::erase_if(layout->tiles, [&](const auto& t) { return t.get() == a || t.get() == b; });
    MahjongDeal again(*layout);
    ASSERT_TRUE(again.DealAtReshuffle());
    EXPECT_EQ(layout->randomSeed, 42) << "the reshuffle's seed";
    EXPECT_EQ(Ids(*start), startIds) << "the loaded layout keeps the first deal";
    // The replay uses the new deal, because the pairs of the old one still name the two removed
    // tiles.
    ExpectReplayClears(*layout, again, "reshuffle");
}

TEST(MahjongDealTest, ASpentStepBudgetFailsTheAttemptAndTheNextSeedFollows) {
    auto layout = Make(mahjongtest::Pyramid(6, 4));
    layout->randomSeed = 5;
    qmtest::QuietLog quiet;
    qmtest::LogCapture log;
    MahjongDeal deal(*layout, 10);  // fewer steps than the 35 pairs need
    EXPECT_FALSE(deal.DealAtStart(nullptr));
    EXPECT_TRUE(deal.BudgetSpent());
    // The budget counts anew for each attempt: the message appears eleven times, not once, and the
    // seed moves from 5 to 16.
    EXPECT_EQ(log.Count("search stopped after 10 steps"), 11);
    EXPECT_EQ(log.Count("Unsolvable layout"), 11);
    EXPECT_EQ(layout->randomSeed, 16);
    // Pictures placed before the search stopped must not stay on the board.
    for (int id : Ids(*layout)) EXPECT_EQ(id, -1);
}
