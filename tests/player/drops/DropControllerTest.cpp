/*
 * Checks the drop controller from the making of a record to the grant that ends it. AddDrop makes
 * or enlarges a record; AddAndShowDrop also puts an item on screen if a scene is bound. A record
 * made earlier waits in the list until BindScene shows it. Landing, ApplyDrop or the end of the
 * level turns records into coins, energy or inventory items. The level's end also undoes the
 * binding, so a new scene has to bind again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/startup/LevelsManager.h"
#include "player/drops/DropsTestSupport.h"

namespace {

using droptest::DropsWorld;
using engine::Vector3;
using Kind = DropController::Kind;
using Origin = ResourceAnalytics::ItemType;
const std::string Coins = "Items.Resources.Coins";

class DropControllerTest : public DropsWorld {};

TEST_F(DropControllerTest, DropsFromOneSourceRestApartOrMergeWhenNoSpotIsFree) {
    auto first = Controller()->AddDrop(Coins, 10, {});
    auto second = Controller()->AddDrop(Coins, 20, {});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // No position was given, so the controller picks the spots itself and must keep the second
    // clear of the first.
    EXPECT_GE(Vector3::Distance(first->Position, second->Position), DropController::DistanceInPix);

    // A grid 100 apart leaves no candidate of the ±150 square free: the last one is taken anyway.
    struct Case {
        const char* label;
        std::string gridItem;
        bool merges;
    };
    for (const Case& c : {Case{"grid of coins", Coins, true}, Case{"grid of magnets", "Items.HOTools.Magnet", false}}) {
        while (!Controller()->DropItems().empty()) Controller()->RemoveDrop(Controller()->DropItems().front()->Name);
        // The grid is 7 by 7 and reaches past the square on all sides. A point between four
        // neighbours is at most about 71 from the nearest one, so the test needs DistanceInPix to
        // stay above that.
        for (int x = -300; x <= 300; x += 100)
            for (int y = -300; y <= 300; y += 100) Controller()->AddDrop(c.gridItem, 1, Vector3(x, y, 0), {});
        // A copy of the list, because the next add may lengthen the controller's own. Its pointers
        // still lead to the live records, so they can be compared with the one returned.
        const auto before = Controller()->DropItems();
        auto made = Controller()->AddDrop(Coins, 5, {});
        ASSERT_TRUE(made) << c.label;
        if (c.merges) {
            EXPECT_EQ(Controller()->DropItems().size(), before.size()) << c.label;
            // One coin from the grid record and the five just added.
            EXPECT_EQ(made->Count, 6) << c.label;                                               // summed
            EXPECT_NE(std::find(before.begin(), before.end(), made), before.end()) << c.label;  // first position kept
            // Several grid records can lie within reach of the chosen spot. The search goes in
            // list order, so this pins down the first match, not the nearest.
            const auto firstNear = std::find_if(before.begin(), before.end(), [&](const auto& d) {
                return Vector3::Distance(d->Position, made->Position) < DropController::DistanceInPix;
            });
            EXPECT_EQ(*firstNear, made) << c.label << ": the first record within reach absorbs it";
        } else {
            // Records merge only under the same item name. Among magnets the coins get a record of
            // their own, however close it lies.
            EXPECT_EQ(Controller()->DropItems().size(), before.size() + 1) << c.label;
            EXPECT_EQ(made->Count, 5) << c.label;
        }
    }
}

TEST_F(DropControllerTest, MergedDropLandingGrantsTheSum) {
    BindScene();
    const int coins = Player()->PlayerInfo()->Coins();
    auto* item = Controller()->AddAndShowDrop(Coins, 25, {}, Origin::Quest, "q");
    ASSERT_NE(item, nullptr);
    // Merged into the one on screen: no new item, the label keeps the first count.
    auto d = item->Data;
    // The call returns the record already on screen, whose count becomes 25 + 15 = 40. Landing
    // grants from the record, not from the label.
    EXPECT_EQ(Controller()->AddDrop(Coins, 15, d->Position, {}).data, d);
    // Only the part from the last plus sign is compared, which keeps the localized item name out
    // of the check.
    EXPECT_EQ(item->information->text().substr(item->information->text().rfind('+')), "+25");
    Step(20);
    EXPECT_EQ(Player()->PlayerInfo()->Coins(), coins + 40);
    EXPECT_TRUE(Controller()->DropItems().empty());
}

TEST_F(DropControllerTest, CountsLookupsRemovalsAndRefusals) {
    // The two records are 500 apart, too far to merge, so each keeps its own count.
    Controller()->AddDrop(Coins, 7, Vector3(0, 0, 0), {});
    Controller()->AddDrop(Coins, 9, Vector3(500, 0, 0), {});
    // The reach is a strict limit: a point 99 away still finds the 7 coins, a point 100 away finds
    // none.
    EXPECT_EQ(Controller()->GetCountFromDrop(Coins, {99, 0, 0}), 7);
    EXPECT_EQ(Controller()->GetCountFromDrop(Coins, {100, 0, 0}), 0);
    EXPECT_EQ(Controller()->GetCountFromDrop("Items.Resources.Crystals", {}), 0);

    // Removal by name takes one record, the first in the list: the 7 goes and the 9 stays.
    Controller()->RemoveDrop(Coins);
    ASSERT_EQ(Controller()->DropItems().size(), 1u);
    EXPECT_EQ(Controller()->DropItems()[0]->Count, 9);

    struct Case {
        const char* label;
        std::string path;
        int count;
    };
    for (const Case& c : {Case{"zero", Coins, 0}, Case{"negative", Coins, -3}, Case{"empty path", "", 5}}) {
        // A refused drop returns null and leaves no record behind, which the size check after the
        // loop confirms.
        EXPECT_EQ(Controller()->AddDrop(c.path, c.count, {}), nullptr) << c.label;
        EXPECT_EQ(Controller()->AddAndShowDrop(c.path, c.count, Origin::Quest, "", false), nullptr) << c.label;
    }
    EXPECT_EQ(Controller()->DropItems().size(), 1u);
}

TEST_F(DropControllerTest, DropBeforeAnySceneShowsOnceFromTheOrigin) {
    // Null here does not mean refused. With no scene bound there is no item to return, but the
    // record is kept along with its origin and id.
    EXPECT_EQ(Controller()->AddAndShowDrop(Coins, 30, Origin::Quest, "q1"), nullptr);
    ASSERT_EQ(Controller()->DropItems().size(), 1u);
    const auto d = Controller()->DropItems()[0];
    EXPECT_EQ(Vector3(d->SourcePosition), Vector3{});
    EXPECT_EQ(d->ResourceOrigin, Origin::Quest);
    EXPECT_EQ(d->ResourceOriginID, "q1");

    BindScene();
    auto shown = Controller()->DropGUIItems();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Data, d);
    EXPECT_EQ(shown[0]->sourcePosition, Vector3{});
    // Showing again must skip records that already have an item, or one drop would appear twice.
    Controller()->ShowDropsWithInit();
    EXPECT_EQ(Controller()->DropGUIItems().size(), 1u);
}

TEST_F(DropControllerTest, KindFollowsThePath) {
    struct Case {
        const char* path;
        Kind kind;
    };
    // Near misses matter in this table: Items.Collections gives a plain item while
    // Items.Collection gives a collection item, and an Amulets segment wins over Clothes.
    for (const Case& c :
         {Case{"Items.Resources.Coins", Kind::Coins}, Case{"Items.Resources.Crystals", Kind::Crystals},
          Case{"Items.Resources.XP", Kind::XP}, Case{"Items.Resources.Energy", Kind::Energy},
          Case{"Items.Resources.Coupons", Kind::Coupons}, Case{"Items.Collections.Arrival.Ticket", Kind::Item},
          Case{"Items.Collection.Shells.Pink", Kind::CollectionItem}, Case{"Items.Amulets.Coin", Kind::Amulet},
          Case{"Items.Clothes.Female.Hat.Hat_A", Kind::Clothes}, Case{"Items.Clothes.Amulets.Odd", Kind::Amulet},
          Case{"Items.HOTools.LightBulb", Kind::Item}})
        EXPECT_EQ(DropController::KindOf(c.path), c.kind) << c.path;

    DropHooks::squirrelRewardItem = [] { return std::string("Items.Event.Acorn"); };
    EXPECT_EQ(DropController::KindOf("Items.Event.Acorn"), Kind::RedReward);
    // The red reward kind holds only while no isometric view exists; with one, the same path is a
    // plain item.
    DropHooks::isometricViewExists = [] { return true; };
    EXPECT_EQ(DropController::KindOf("Items.Event.Acorn"), Kind::Item);
    // The hooks are static and the fixture's destructor resets only the destination one, so these
    // two are set back here to keep them out of later tests.
    DropHooks::squirrelRewardItem = [] { return std::string(); };
    DropHooks::isometricViewExists = [] { return false; };
    // Without the scene's own kind the red reward shows as a plain item.
    auto* item =
        Controller()->CreateDropGUIItem(std::make_shared<DropData>("Items.Resources.Coins", 1, Vector3{}), false);
    EXPECT_NE(dynamic_cast<CoinsDropGUIItem*>(item), nullptr);
}

TEST_F(DropControllerTest, SceneEndGrantsEveryDropOnScreenAndClearsOnce) {
    BindScene();
    int cleared = 0;
    auto conn = DropController::OnDropsCleared.Add([&] { ++cleared; });
    const int coins = Player()->PlayerInfo()->Coins();
    // The drops lie 400 apart so that they stay three records; together they are worth 1 + 2 + 3 =
    // 6 coins.
    for (int n : {1, 2, 3})
        ASSERT_NE(Controller()->AddAndShowDrop(Coins, n, {n * 400.f, 0, 0}, Origin::Quest, ""), nullptr);
    // One frame is 0.25 s, still inside the spring-out, so none has landed and the whole grant
    // comes from the level's end.
    Step(1);
    LevelsManager::OnLevelStartEnding.Raise();
    EXPECT_EQ(Player()->PlayerInfo()->Coins(), coins + 6);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(Controller()->DropItems().empty());
    EXPECT_FALSE(Controller()->Initialized());
    Step(20);  // the destroyed items grant nothing more
    EXPECT_EQ(Player()->PlayerInfo()->Coins(), coins + 6);
    // The event is static and the handler refers to a local counter, so it has to be disconnected
    // before the test returns.
    DropController::OnDropsCleared.Remove(conn);
}

TEST_F(DropControllerTest, OneDropsPanelAtATimeAndItGoesWithTheScenesEnd) {
    const auto panels = [this] {
        std::size_t n = 0;
        for (auto* w : wm_->GetAllWindows()) n += w->gameObject()->name().find("DropsPanel") != std::string::npos;
        return n;
    };
    BindScene();
    BindScene();  // bound again before its level ended
    // Binding twice must not leave two panels open.
    EXPECT_EQ(panels(), 1u);
    EXPECT_TRUE(Controller()->DropsPanel());
    LevelsManager::OnLevelStartEnding.Raise();
    Step(1);
    EXPECT_EQ(panels(), 0u);
    EXPECT_FALSE(Controller()->DropsPanel());
}

TEST_F(DropControllerTest, GrantsByKindOriginAndAccrual) {
    BindScene();
    using engine::services::AccrualType;
    auto info = Player()->PlayerInfo();
    // Energy starts at its maximum, so a grant cut off at the limit would show as no gain at all.
    info->SetEnergy(info->GetCurrentMaxEnergy());
    const int energy = info->Energy();
    struct Case {
        const char* label;
        std::string path;
        Origin origin;
        bool accrual;
        AccrualType type;
    };
    // Coupons and crystals are reported as accruals, and the origin decides between Purchased and
    // Earned. Experience and energy report none, so the type in their rows is never compared.
    for (const Case& c :
         {Case{"promo coupons", "Items.Resources.Coupons", Origin::PromoCode, true, AccrualType::Purchased},
          Case{"quest coupons", "Items.Resources.Coupons", Origin::Quest, true, AccrualType::Earned},
          Case{"offer crystals", "Items.Resources.Crystals", Origin::SpecialOfferQuest, true, AccrualType::Purchased},
          Case{"experience", "Items.Resources.XP", Origin::PromoCode, false, AccrualType::Earned},
          Case{"energy", "Items.Resources.Energy", Origin::Quest, false, AccrualType::Earned}}) {
        // Cleared for each case, so the count below covers this one ApplyDrop call.
        engine::services::Analytics::ClearSent();
        auto d = std::make_shared<DropData>(c.path, 4, Vector3{});
        d->ResourceOrigin = c.origin;
        Controller()->ApplyDrop({d});
        int accruals = 0;
        for (const auto& e : engine::services::Analytics::Sent()) {
            if (!e.isAccrual) continue;
            ++accruals;
            EXPECT_EQ(e.accrual, c.type) << c.label;
            EXPECT_FLOAT_EQ(e.floats.at("amount"), 4.f) << c.label;
        }
        EXPECT_EQ(accruals, c.accrual ? 1 : 0) << c.label;
    }
    EXPECT_EQ(info->Energy(), energy + 4);  // past the maximum
    EXPECT_GT(info->Energy(), info->GetCurrentMaxEnergy());
}

TEST_F(DropControllerTest, BadSavedRecordsAreDroppedAndAMissingTemplateKeepsTheRecord) {
    ExpectErrors();
    auto storage = state_->GenericDataStorage();
    auto saved = std::make_shared<Drops>();
    // Three of the four records are bad in different ways: no name, a zero count and an unknown
    // item. Only the 12 coins remain.
    for (auto [name, count] : std::initializer_list<std::pair<const char*, int>>{
             {"", 3}, {"Items.Resources.Coins", 0}, {"Items.Nowhere.Thing", 2}, {"Items.Resources.Coins", 12}})
        saved->DropItems.push_back(std::make_shared<DropData>(name, count, Vector3{}));
    // The records are stored before the test first asks for the controller, whose list must
    // already be free of the bad ones.
    storage->Set(Drops::DataTypeName, engine::serial::Any(saved));
    ASSERT_EQ(Controller()->DropItems().size(), 1u);
    EXPECT_EQ(Controller()->DropItems()[0]->Count, 12);
    EXPECT_TRUE(log_.Contains("Saved drop \"\" has no item name"));
    EXPECT_TRUE(log_.Contains("Saved drop \"Items.Resources.Coins\" has a count of 0"));
    EXPECT_TRUE(log_.Contains("Saved drop \"Items.Nowhere.Thing\" has no item definition"));

    // Disposing the controllers makes the next Controller() call start afresh. The saved record
    // lives in the game state and survives this.
    LogicControllersList::DisposeAll();
    std::filesystem::remove(res_ / "GUI/Drop/DropTemplate.json");
    // Unloading matters after the file is removed, since a template still held in memory could be
    // used in its place.
    engine::Resources::UnloadUnusedAssets();
    BindScene();
    EXPECT_TRUE(Controller()->DropGUIItems().empty());
    // A drop that cannot be shown stays pending and is not lost.
    EXPECT_EQ(Controller()->DropItems().size(), 1u);
    EXPECT_TRUE(log_.Contains("the template GUI/Drop/DropTemplate is missing"));
}

}  // namespace
