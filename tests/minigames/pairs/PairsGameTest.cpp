/*
 * Checks how the pairs game lays out its heap, judges which items are covered, and answers taps,
 * hints and the win. Table builds square items, an activator holding the table's bounds and a play
 * over them; SetUp or Start then pairs the items and places them at random. Tests that need exact
 * overlaps move the items afterwards with Put. A smaller z lies nearer the viewer, and items are
 * addressed by index, with twins at 0 and 1, 2 and 3 and so on.
 */
#include "minigames/pairs/PairsGame.h"

#include <gtest/gtest.h>

#include "../frame/FrameTestSupport.h"
#include "core/text/Randomizer.h"
#include "ho/HOSounds.h"
#include "minigames/pairs/Item.h"
#include "minigames/pairs/PairsGameActivator.h"
#include "minigames/pairs/PairsGameInfo.h"
#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"
#include "minigames/pairs/geometry/PolygonsController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "scene/InputManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Geometry::Poligon::MeshColliderToPolygonsAdapter;
using MiniGames::Pairs::Item;
using MiniGames::Pairs::PairsGame;
using PairsState = PairsGame::StateType;

constexpr float F = MeshColliderToPolygonsAdapter::ColliderZ;

// An activator that makes no play of its own: the test makes a bare one over its items.
class BareActivator : public MiniGames::Pairs::PairsGameActivator {
protected:
    void CreateGame() override {}
};

class PairsGameTest : public frametest::FrameWorld {
protected:
    ~PairsGameTest() override {
        // A test that disposes the play itself also resets the pointer, so the play is not
        // disposed a second time here.
        if (play) play->Dispose();
    }
    // `pairs` twin pairs of `side`-unit squares (sprite "p<k>") under a table of the given half size.
    void Table(int pairsCount, float side, float half, int extraItems = 0) {
        table = GameObject::Create("Table");
        // Halving the index gives neighbours the same sprite: items 0 and 1 get p0, items 2 and 3
        // get p1. With two pairs and one extra, item 4 gets p2 and has no twin.
        for (int k = 0; k < pairsCount * 2 + extraItems; ++k) MakeItem("p" + std::to_string(k / 2), side);
        table->AddComponent<Geometry::Poligon::PolygonsController>();
        activator = table->AddComponent<BareActivator>();
        activator->MinX = activator->MinY = -half;
        activator->MaxX = activator->MaxY = half;
        // The bounds are filled in before the play is made over the activator. The launcher shares
        // the play, so stepping the frames can drive it.
        play = std::make_shared<PairsGame>(activator);
        launcher->Game = play;
    }
    Item* MakeItem(const std::string& sprite, float side) {
        auto* go = GameObject::Create(sprite, table->transform());
        go->AddComponent<engine::AtlasSprite>()->spriteName = sprite;
        auto* mc = go->AddComponent<engine::MeshCollider>();
        const float h = side / 2;
        // The square is centred on the item's origin, so a position given to Put is its centre.
        // The two triangles share the diagonal from corner 0 to corner 2.
        mc->vertices = {{-h, -h, F}, {h, -h, F}, {h, h, F}, {-h, h, F}};
        mc->triangles = {0, 1, 2, 0, 2, 3};
        go->AddComponent<MeshColliderToPolygonsAdapter>();
        return go->AddComponent<Item>();
    }
    // Puts an item at a place and depth by hand (after SetUp placed it).
    static void Put(Item* item, float x, float y, float z) {
        // Without rotation the squares stay parallel to the axes, and their overlap follows from
        // the distance of the centres. The polygons are updated last, so that they take the new
        // place.
        item->transform()->SetLocalEulerAngles({});
        item->transform()->SetLocalPosition({x, y, z});
        item->Polygons()->UpdatePolygonsPosition();
    }
    std::vector<Item*> Sorted() const {
        // The items come in hierarchy order, which the tests read as the order of creation; their
        // places on the table play no part.
        auto all = table->GetComponentsInChildren<Item>();
        return all;
    }

    GameObject* table = nullptr;
    BareActivator* activator = nullptr;
    std::shared_ptr<PairsGame> play;
};

}  // namespace

TEST_F(PairsGameTest, SetUpPairsNeighboursAndLeavesAClearableHeap) {
    // Placement is random, so one layout would prove little; the seed in each message tells which
    // one to repeat.
    for (int seed = 1; seed <= 25; ++seed) {
        Randomizer::InitState(seed);
        Table(10, 100, 200);
        // The list is taken before SetUp, so the twin check runs over the order in which the items
        // were made.
        const auto all = Sorted();
        play->SetUp();
        for (std::size_t i = 0; i + 1 < all.size(); i += 2) {
            ASSERT_EQ(all[i]->PairItem.Get(), all[i + 1]) << "seed " << seed;
            ASSERT_EQ(all[i + 1]->PairItem.Get(), all[i]) << "seed " << seed;
        }
        ASSERT_EQ(play->Items().size(), 20u);
        EXPECT_TRUE(play->IsLevelValid()) << "seed " << seed;
        for (Item* item : play->Items()) {
            // The picture and its outline must share one depth, or an item could look free while
            // the blocking check sees it covered.
            EXPECT_FLOAT_EQ(item->transform()->localPosition().z, item->Polygons()->Z) << "seed " << seed;
            const auto b = item->Polygons()->Bounds();
            // The table reaches 200 units from its centre; the extra half unit leaves room for
            // rounding.
            EXPECT_GE(b.min().x, -200.5f) << "seed " << seed << ": the outline lies inside the table";
            EXPECT_LE(b.max().y, 200.5f) << "seed " << seed;
        }
        // The play lets go of its items while they still exist; then the table goes, so the next
        // seed starts with a new one.
        play->Dispose();
        GameObject::DestroyImmediate(table);
        play.reset();
    }
}

TEST_F(PairsGameTest, ATwinThatCannotLieApartStopsAtTheFiftiethPlace) {
    Randomizer::InitState(7);
    // An unturned 100-unit item inside a table from -60 to 60 can have its centre only between -10
    // and 10. Twins are then at most 20 apart on each axis and must overlap, so the search can end
    // only at its limit.
    Table(2, 100, 60);  // the table is barely bigger than an item: twins always touch
    play->SetUp();
    // There is one retry count for each of the two pairs.
    ASSERT_EQ(play->PlacementRetries().size(), 2u);
    for (int r : play->PlacementRetries()) EXPECT_EQ(r, PairsGame::MaxPlacementTries);
}

TEST_F(PairsGameTest, OddAndSpritelessItemsAreLeftOut) {
    qmtest::QuietLog quiet;
    Table(2, 10, 200, 1);
    // Five items were made. Losing one sprite takes out that item and its twin, and the fifth has
    // no partner, so two remain.
    GameObject::DestroyImmediate(Sorted()[0]->GetComponent<engine::AtlasSprite>());
    play->SetUp();
    EXPECT_EQ(play->Items().size(), 2u) << "the odd last item and the spriteless pair stay out";
    EXPECT_TRUE(log_.Contains("odd number of items"));
    EXPECT_TRUE(log_.Contains("lacks a sprite"));
}

TEST_F(PairsGameTest, BlockingJudgesEachCoverAlone) {
    Table(3, 10, 200);
    // SetUp makes the pairs first, since blocking depends on who is whose twin; the random places
    // it gives are then overwritten for each case.
    play->SetUp();
    auto all = Sorted();  // a0 a1 | b0 b1 | c0 c1
    struct Case {
        const char* name;
        Vector3 a0, a1, b0, b1;
        bool a0Blocked;
    };
    // a0 at the origin, depth -1 (behind); the others in front at -2 .. -5 unless said.
    for (const Case& c : {
             // Two 10-unit squares 8 apart overlap in a strip 2 wide, which is 20 %. Two such
             // covers hide 40 % together but do not block, as they are not added up. A twin 3 away
             // hides 70 % and still does not count, nor does a cover whose z of -4 lies behind -5.
             Case{"a third item covers 30 %", {0, 0, -1}, {50, 50, -2}, {6.5f, 0, -3}, {90, 90, -4}, true},
             Case{"its twin covers it", {0, 0, -1}, {3, 0, -2}, {90, 90, -3}, {-90, -90, -4}, false},
             Case{"two covers of 20 % each", {0, 0, -1}, {50, 50, -2}, {8, 0, -3}, {-8, 0, -4}, false},
             Case{"the cover lies behind", {0, 0, -5}, {50, 50, -2}, {3, 0, -4}, {90, 90, -3}, false},
         }) {
        Put(all[0], c.a0.x, c.a0.y, c.a0.z);
        Put(all[1], c.a1.x, c.a1.y, c.a1.z);
        Put(all[2], c.b0.x, c.b0.y, c.b0.z);
        Put(all[3], c.b1.x, c.b1.y, c.b1.z);
        // The third pair is parked in far corners, where it touches no square of the cases.
        Put(all[4], -150, 150, -6);
        Put(all[5], 150, -150, -7);
        EXPECT_EQ(play->IsBlocked(all[0]), c.a0Blocked) << c.name;
    }
}

TEST_F(PairsGameTest, TapsSelectMatchAndCountWrongTaps) {
    Table(3, 10, 200);
    play->Start();
    EXPECT_EQ(InstancesManager::InputManager()->RaycastMode(), InputManager::RaycastModeType::RayCast);
    auto all = Sorted();
    // Centres 60 apart keep the 10-unit squares clear of each other, so no tap below can be
    // refused as blocked.
    for (int k = 0; k < 6; ++k) Put(all[std::size_t(k)], -150.f + 60.f * float(k), 0, -float(k) - 1);
    std::vector<std::string> sounds;
    // The listener holds a reference to the local list, so it must be removed before the test
    // ends.
    auto listen = HOSounds::OnPlayed.Add([&](const std::string& s) { sounds.push_back(s); });

    play->OnItemTapped(all[0]);
    play->OnItemTapped(all[0]);
    EXPECT_EQ(play->GameState(), PairsState::Idle);
    EXPECT_FALSE(all[0]->IsSelected());
    EXPECT_EQ(play->FailureTapCounter(), 1) << "the same item twice is a wrong tap";

    play->OnItemTapped(all[0]);
    play->OnItemTapped(all[2]);
    EXPECT_EQ(play->Item1(), all[2]) << "a mismatch keeps the second item as the first choice";
    EXPECT_EQ(play->GameState(), PairsState::Item1Selected);
    EXPECT_EQ(play->FailureTapCounter(), 2);

    // Item 3 is the twin of item 2, which the mismatch left selected, so one more tap completes
    // the pair.
    play->OnItemTapped(all[3]);
    EXPECT_EQ(play->Info()->ItemsCount, 1);
    EXPECT_EQ(play->FailureTapCounter(), 0) << "a match clears the wrong taps";
    EXPECT_EQ(play->Items().size(), 4u);
    EXPECT_EQ(sounds.back(), "item_fly");
    EXPECT_EQ(sounds.front(), "click_1");
    HOSounds::OnPlayed.Remove(listen);

    // A Ref turns null when its object is destroyed, whereas the raw pointer in the list would
    // dangle after the flight.
    const engine::Ref<Item> flown = all[2];
    Seconds(3);
    EXPECT_FALSE(flown) << "the matched pair flew off and went";
    play->Dispose();
    EXPECT_EQ(InstancesManager::InputManager()->RaycastMode(), InputManager::RaycastModeType::SphereCast);
    play.reset();
}

TEST_F(PairsGameTest, ABlockedTapShakesAndDropsTheSelection) {
    Table(3, 10, 200);
    play->Start();
    auto all = Sorted();
    Put(all[0], 0, 0, -1);
    Put(all[1], 100, 100, -2);
    Put(all[2], 3, 0, -3);  // covers a0 by 70 %
    Put(all[3], -100, -100, -4);
    Put(all[4], 100, -100, -5);
    Put(all[5], -100, 100, -6);
    int blocked = 0;
    play->OnBlockedSelected.Add([&] { ++blocked; });
    // A free item is selected first, so that the blocked tap has a selection to drop. The blocked
    // tap is not counted as a wrong one.
    play->OnItemTapped(all[4]);
    play->OnItemTapped(all[0]);
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(play->GameState(), PairsState::Idle);
    EXPECT_FALSE(all[4]->IsSelected());
    EXPECT_TRUE(all[0]->IsBlockedAnimation());
    EXPECT_EQ(play->FailureTapCounter(), 0);
}

TEST_F(PairsGameTest, TheHintMatchesTheSelectedItemsTwinOrTheLastPair) {
    Table(3, 10, 200);
    play->Start();
    auto all = Sorted();
    Put(all[0], 0, 0, -1);  // under b0
    Put(all[1], 100, 100, -2);
    Put(all[2], 3, 0, -3);
    Put(all[3], -100, -100, -4);
    Put(all[4], 100, -100, -5);
    Put(all[5], -100, 100, -6);
    play->OnItemTapped(all[1]);
    play->OnPairsHint();
    EXPECT_TRUE(all[0]->IsMatched()) << "its twin is matched although covered";
    EXPECT_TRUE(all[1]->IsMatched());
    EXPECT_EQ(play->GameState(), PairsState::Idle);
    // The last pair is read before the hint takes it off the list. No frame passes before the
    // check, so the item has not flown off yet.
    const Item* last = play->Pairs().back()[0];
    play->OnPairsHint();
    EXPECT_TRUE(last->IsMatched());
    EXPECT_EQ(play->Info()->ItemsCount, 2);
}

TEST_F(PairsGameTest, TheTenthPairWinsOnceAfterASecond) {
    // Eleven pairs leave one over after the tenth match, which gives the hint after the win
    // something to match.
    Table(11, 10, 400);
    play->Start();
    for (int k = 0; k < 9; ++k) play->OnPairsHint();
    EXPECT_EQ(play->State(), MiniGame::MiniGameState::Active);
    play->OnPairsHint();
    EXPECT_EQ(play->State(), MiniGame::MiniGameState::GameWin);
    play->OnPairsHint();  // a further match after the win does not end the play again
    EXPECT_FALSE(log_.Contains("is ignored"));
    // A step is a tenth of a second: nine end at 0.9 s, before the delay is over, and two more
    // reach 1.1 s, past it.
    Step(9);
    EXPECT_FALSE(complete) << "0.9 s: not yet";
    Step(2);
    EXPECT_TRUE(complete);
}

TEST_F(PairsGameTest, TenWrongTapsOnTheTableOpenThePauseWindow) {
    Table(1, 10, 200);
    play->Start();
    // Nine taps stay below the limit, so the tenth alone opens the window.
    for (int k = 0; k < 9; ++k) play->OnBackgroundUp(nullptr);
    EXPECT_FALSE(play->BlockWindow());
    play->OnBackgroundUp(nullptr);
    EXPECT_TRUE(play->BlockWindow());
}
