/*
 * These tests check which visuals are picked for play and for decoration, using grid scenes whose
 * objects don't overlap unless a test wants them to. Picks are random, so most tests repeat over
 * many seeds and assert what must hold for each draw, comparing names and not order. Forced items,
 * names that differ only by digits, earlier finds and overlapping colliders each get a test of
 * their own. The last test covers the text helpers and needs no scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "HOSceneSupport.h"
#include "core/text/Randomizer.h"
#include "ho/HOSelections.h"

using namespace qmtest;

namespace {

class HOSelectionsTest : public AppTest {
protected:
    // The set drops order and duplicates, so comparing its size with the list's shows whether a
    // visual was picked twice.
    static std::set<std::string> Names(const std::vector<HOVisualObject*>& list) {
        std::set<std::string> out;
        for (auto* v : list) out.insert(v->name());
        return out;
    }
    // The item is forced from play fromPlay on, for repeat plays; an empty variant names no
    // particular one.
    static LocationModel::HOItemSettings Item(std::string name, std::string variant, int repeat, int fromPlay) {
        LocationModel::HOItemSettings s(std::move(name));
        s.Variant = std::move(variant);
        s.RepeatCount = repeat;
        s.LocationPlayCount = fromPlay;
        return s;
    }
    HOSelections& sel = *HOSelections::Instance();
};

TEST_F(HOSelectionsTest, ForcedObjectFollowsItsPlayCountAndVariant) {
    auto objects = GridObjects(6);
    objects.emplace_back("Vase", std::vector<std::string>{"VaseRed", "VaseBlue"});
    auto* hoa = MakeScene("L", objects);
    ASSERT_NE(hoa, nullptr);
    // Forced from play 3 for 2 plays, thus in plays 3 and 4. "Blue" is the variant's name without
    // the object's, and selects VaseBlue.
    const std::vector<LocationModel::HOItemSettings> items{Item("Vase", "Blue", 2, 3)};
    // Variants sit on one spot, so their colliders exclude each other.
    for (int seed = 1; seed <= 20; ++seed) {
        Randomizer::InitState(seed);
        for (int play : {1, 2, 3, 4, 5, 6}) {
            auto names = Names(sel.GeneratePlayableObjects(hoa, 3, {}, 0.5f, hoa->DeprecatedPairs(), items, play));
            const bool red = names.count("VaseRed") > 0, blue = names.count("VaseBlue") > 0;
            // Plays 1 and 2 allow at most one vase, 3 and 4 demand the blue one alone, and 5 and 6
            // demand exactly one of either colour.
            const bool expected = play < 3 ? !(blue && red) : play < 5 ? blue && !red : blue != red;
            EXPECT_TRUE(expected) << "play " << play << " seed " << seed;
        }
    }
    // From play 5 on both variants come up.
    std::set<std::string> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        Randomizer::InitState(seed);
        for (const auto& n : Names(sel.GeneratePlayableObjects(hoa, 3, {}, 0.5f, hoa->DeprecatedPairs(), items, 5)))
            if (n.rfind("Vase", 0) == 0) seen.insert(n);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"VaseBlue", "VaseRed"}));
}

TEST_F(HOSelectionsTest, MoreForcedObjectsThanPlacesKeepsTheHighestPlayCounts) {
    auto* hoa = MakeScene("L", GridObjects(10));
    ASSERT_NE(hoa, nullptr);
    std::vector<LocationModel::HOItemSettings> items;
    // Item i starts at play i + 1, so the starts run from 1 to 8. With six places, Ia and Ib,
    // which start at 1 and 2, drop out.
    for (int i = 0; i < 8; ++i) items.push_back(Item(GridName(i), "", 1, i + 1));
    // Play 20 lies beyond each item's single forced play, yet the items still fill the places.
    auto names = Names(sel.GeneratePlayableObjects(hoa, 6, {}, 0.5f, {}, items, 20));
    EXPECT_EQ(names, (std::set<std::string>{"Ic", "Id", "Ie", "If", "Ig", "Ih"}));
}

TEST_F(HOSelectionsTest, ObjectsDifferingByDigitsNeverSharePlay) {
    auto objects = GridObjects(4);
    objects.emplace_back("Cup1");
    objects.emplace_back("Cup2");
    auto* hoa = MakeScene("L", objects);
    ASSERT_NE(hoa, nullptr);
    for (int seed = 1; seed <= 30; ++seed) {
        Randomizer::InitState(seed);
        auto play = sel.GeneratePlayableObjects(hoa, 4, {}, 0.5f, {}, {}, 1);
        // Decorations are drawn after the play and given its list, so the shared short name "Cup"
        // has to be excluded across both. Six visuals are asked for, but only five can be had
        // without breaking that rule.
        auto deco = sel.GenerateUnActiveObjects(hoa, 2, play, {});
        auto all = play;
        all.insert(all.end(), deco.begin(), deco.end());
        auto names = Names(all);
        EXPECT_FALSE(names.count("Cup1") && names.count("Cup2")) << "seed " << seed;
        EXPECT_EQ(names.size(), all.size());
    }
}

TEST_F(HOSelectionsTest, PartOfTheEarlierFindsSitsOutTheFirstPass) {
    auto* hoa = MakeScene("L", GridObjects(10));
    ASSERT_NE(hoa, nullptr);
    auto all = hoa->HOVisualObjectsLive();
    const std::vector<HOVisualObject*> old(all.begin(), all.begin() + 7);
    for (int seed = 1; seed <= 10; ++seed) {
        Randomizer::InitState(seed);
        // Three of the seven earlier finds are set aside, which leaves four of them and three new
        // objects: exactly the seven places, whatever the seed.
        auto names = Names(sel.GeneratePlayableObjects(hoa, 7, old, 0.5f, {}, {}, 2));
        int oldTaken = 0;
        for (auto* v : old) oldTaken += names.count(v->name()) ? 1 : 0;
        EXPECT_EQ(oldTaken, 4) << "seed " << seed;  // floor(0.5 * 7) = 3 of them set aside
    }
}

TEST_F(HOSelectionsTest, OverlappingCollidersFormExcludedPairsBothWays) {
    // A and B overlap by half of A's box; C touches nothing.
    auto* hoa = MakeScene("L", {{"A", {}, 0, 0, 2}, {"B", {}, 1, 0, 2}, {"C", {}, 10, 0, 2}});
    ASSERT_NE(hoa, nullptr);
    // A spans 0 ± 1 and B spans 1 ± 1, so they share a strip 1 wide out of 2. That is exactly 0.5,
    // which the threshold still counts; 0.6 finds nothing.
    auto pairs = sel.GetIntersectionsPairs(hoa->HOVisualObjectsLive(), 0.5f);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first->name() + pairs[0].second->name(), "AB");
    EXPECT_EQ(pairs[1].first->name() + pairs[1].second->name(), "BA");
    EXPECT_TRUE(sel.GetIntersectionsPairs(hoa->HOVisualObjectsLive(), 0.6f).empty());
}

TEST(HOSelectionsText, ShortNamesAndNumberSequences) {
    // Digits go from both ends, but a name made of digits alone stays whole, since stripping it
    // would leave nothing.
    for (const auto& [name, shortName] : std::vector<std::pair<std::string, std::string>>{
             {"Vase2", "Vase"}, {"Vase12", "Vase"}, {"12", "12"}, {"2Cup3", "Cup"}, {"Cup", "Cup"}})
        EXPECT_EQ(HOSelections::GetShortName(name), shortName) << name;
    // Pieces without a number come out as 0 and are not dropped, so two numbers give four entries.
    EXPECT_EQ(HOSelections::GetIntSequanceFromString("3, 7-x"), (std::vector<int>{3, 0, 7, 0}));
}

}  // namespace
