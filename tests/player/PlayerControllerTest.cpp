/*
 * Follows the player controller from its creation on first use through Init to Dispose, with the
 * services it touches on the way. Tests that skip Init show what construction alone provides; the
 * others check subscriptions, the tutorial repair, ad counters and the recount of collections.
 * Much of the data is shared with static owners such as the tutorial, the analytics log and the
 * pause event, so tests take a baseline or clear old entries before they count.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "goals/AchievementsWatcher.h"
#include "inventory/CollectionModel.h"
#include "online/GamePlayingStatsData.h"
#include "platform/base/Files.h"
#include "player/PlayerController.h"
#include "social/GiftsController.h"
#include "town/avatar/AvatarImageData.h"
#include "tutorial/TutorialController.h"

namespace {

class PlayerControllerTest : public qmtest::PlayerWorld {};

}  // namespace

TEST_F(PlayerControllerTest, LifetimeAndTheDefaultName) {
    // IsExists must not create the controller itself; the first Instance call does that.
    EXPECT_FALSE(PlayerController::IsExists());
    auto* player = PlayerController::Instance();
    EXPECT_TRUE(PlayerController::IsExists());
    EXPECT_EQ(player->PlayerInfo()->PlayerName(), LocalizationManager::GetLocalizedString("ID_Text_Player", false));
    EXPECT_TRUE(player->IsDefaultPlayerName());
    player->Dispose();
    EXPECT_FALSE(PlayerController::IsExists());
}

TEST_F(PlayerControllerTest, InitTwiceSubscribesOnce) {
    auto* player = PlayerController::Instance();
    // OnPause is static and may have other listeners, so the count is compared with a baseline
    // taken after construction and before Init. Two Init calls must add one listener, and Dispose
    // must take that one away again.
    const auto before = InstancesManager::OnPause.Count();
    player->Init();
    player->Init();
    EXPECT_EQ(InstancesManager::OnPause.Count(), before + 1);
    EXPECT_EQ(player->Inventory()->OnInventoryItemAdded.Count(), 1u) << "the new-item watcher listens once";
    player->Dispose();
    EXPECT_EQ(InstancesManager::OnPause.Count(), before);
}

TEST_F(PlayerControllerTest, InitReopensTheTutorialChainBeforeTutorial8) {
    // Only Tutorial8 is changed by hand. Init must notice it and reopen the five stages below,
    // then hang three of them under Tutorial2_0 as children.
    TutorialController::FindByName("Tutorial8")->Complete = false;
    PlayerController::Instance()->Init();
    for (const char* stage : {"Tutorial2_0", "Tutorial2", "Tutorial5", "Tutorial6", "Tutorial7"})
        EXPECT_FALSE(TutorialController::IsComplete(stage)) << stage;
    EXPECT_EQ(TutorialController::FindByName("Tutorial2_0")->Children,
              (std::vector<std::string>{"Tutorial5", "Tutorial6", "Tutorial7"}));
    EXPECT_FALSE(PlayerController::Instance()->PlayerInfo()->EnergyTimerPermanentlyDisabled)
        << "the energy switch reads the stages before the repair";
}

TEST_F(PlayerControllerTest, WithTutorial8DoneNothingIsReopened) {
    PlayerController::Instance()->Init();
    // Tutorial8 is left as loaded here. Tutorial2_0 stays complete and gets no children, so the
    // repair depends on that one stage.
    EXPECT_TRUE(TutorialController::IsComplete("Tutorial2_0"));
    EXPECT_TRUE(TutorialController::FindByName("Tutorial2_0")->Children.empty());
    EXPECT_FALSE(PlayerController::Instance()->PlayerInfo()->EnergyTimerPermanentlyDisabled);
}

TEST_F(PlayerControllerTest, ResourcesMapOntoTheProfile) {
    auto* player = PlayerController::Instance();
    EXPECT_EQ(PlayerController::GetResourceItemName(ItemModel::PriceType::Crystals), "Items.Resources.Crystals");
    // Kinds with no resource item give an empty name. The value 42 lies outside the known kinds
    // and must take the same way out.
    for (auto kind : {ItemModel::PriceType::Money, ItemModel::PriceType::Free, ItemModel::PriceType::Ads,
                      ItemModel::PriceType::None, static_cast<ItemModel::PriceType>(42)})
        EXPECT_EQ(PlayerController::GetResourceItemName(kind), "");
    EXPECT_FALSE(PlayerController::IsItemResource("Items.HOTools.Beetle"));
    EXPECT_EQ(player->GetResourceValueByItem("Items.HOTools.Beetle"), 0);
    player->AddResourceByItem(InventoryModel::Item("Items.Resources.Coins", 10));
    // A new profile starts with 500 coins, so 500 + 10 = 510. Below, 150 XP goes through the same
    // call and lifts the level from 1 to 2.
    EXPECT_EQ(player->GetResourceValueByItem("Items.Resources.Coins"), 510);
    player->AddResourceByItem(InventoryModel::Item("Items.Resources.XP", 150));
    EXPECT_EQ(player->PlayerInfo()->Level(), 2);
    ExpectErrors();
    // 510 + INT32_MAX does not fit in 32 bits. The balance must stop at INT32_MAX and log the
    // overflow, not wrap to a negative number.
    player->AddResourceByItem(InventoryModel::Item("Items.Resources.Coins", INT32_MAX));
    EXPECT_EQ(player->PlayerInfo()->Coins(), INT32_MAX);
    EXPECT_TRUE(log_.Contains("Items.Resources.Coins would leave the 32-bit range"));
}

TEST_F(PlayerControllerTest, UsingAnEnergyItemReportsIt) {
    auto* player = PlayerController::Instance();
    const auto tea = Model<EnergyItemModel>("Items.Energetic.Tea");
    ASSERT_TRUE(tea);
    EXPECT_EQ(tea->SpriteCollectionName, "GUI_Items_Energetics");
    // Drops whatever was sent earlier, so that the size of 1 below counts only the report from
    // this Use.
    engine::services::Analytics::ClearSent();
    EXPECT_TRUE(tea->Use()) << "true even with none held";
    const auto sent = engine::services::Analytics::Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Items:EnergyTools");
    EXPECT_EQ(sent[0].strings.at("Used"), "Tea");
    // Two are added and one is used, which leaves 1. Had the earlier Use with none held pushed the
    // count to -1, this would end at 0.
    player->Inventory()->AddInventoryItem(tea, 2, false);
    EXPECT_TRUE(player->UseEnergyItem(tea));
    EXPECT_EQ(player->Inventory()->GetInventoryItem("Items.Energetic.Tea")->Count, 1);
}

TEST_F(PlayerControllerTest, CollectionsOpenOnce) {
    auto* player = PlayerController::Instance();
    EXPECT_EQ(player->GetLastOpenedCollection(), "");
    // A tool belongs to no collection, so the call must leave the list of opened collections
    // empty.
    player->CollectionIsOpened(Item("Items.HOTools.Beetle"));
    EXPECT_EQ(player->GetLastOpenedCollection(), "");
    player->CollectionIsOpened(Item("Items.Collections.Arrival.Ticket"));
    // Ticket and Named are both pieces of Arrival. The second call finds that name already listed
    // and must not add it again.
    player->CollectionIsOpened(Item("Items.Collections.Arrival.Named"));
    EXPECT_EQ(player->PlayerInfo()->CollectionsWhichOpenedYet, std::vector<std::string>{"Arrival"});
}

TEST_F(PlayerControllerTest, WithoutAProfileConstructionFails) {
    // Controllers are disposed before the state they were built on. The replacement state comes
    // from a fixture without Player.PlayerInfo, which the constructor needs.
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    engine::Paths::SetResourcesPath(qmtest::FixturePath("player_odd"));
    state_ = std::make_shared<QuillmereCGS>();
    // Set before Init, so errors logged while the odd fixture loads are expected as well.
    ExpectErrors();
    state_->Init(false);
    try {
        PlayerController::Instance();
        FAIL() << "no profile, no controller";
    } catch (const PlayerProfileError& e) {
        EXPECT_NE(std::string(e.what()).find("Player.PlayerInfo is missing"), std::string::npos);
    }
    // The exception must not leave a half-built instance registered.
    EXPECT_FALSE(PlayerController::IsExists());
}

TEST_F(PlayerControllerTest, VideoCountersFillFromTheAdsSettingsOnce) {
    auto* player = PlayerController::Instance();
    player->Init();
    const auto& info = player->PlayerInfo();
    EXPECT_TRUE(info->VideoAdsNumInitialized);
    EXPECT_EQ(info->VideoAdsNum, 3);
    EXPECT_EQ(info->VideoAdsHONum, 2);
    // An empty allowance is the telling case: a repeated call that filled the counter again would
    // show 3 here.
    info->VideoAdsNum = 0;
    player->InitVideoAdsCounters();
    EXPECT_EQ(info->VideoAdsNum, 0) << "the same day keeps what is left";
}

TEST_F(PlayerControllerTest, TheFirstSessionIsCounted) {
    // No PlayerController is made in this test; the statistics belong to the GameController and
    // are already filled once the world is loaded.
    const auto& stats = GameController::Instance()->GameStats;
    ASSERT_TRUE(stats);
    EXPECT_TRUE(stats->FirstStart);
    EXPECT_EQ(stats->StartupDays, 1);
    EXPECT_FLOAT_EQ(stats->Retention, 7.f);
    EXPECT_EQ(stats->NumSessions, 1);
    EXPECT_FALSE(stats->NeedToShowDailyBonus);
    EXPECT_EQ(stats->PreviousEndSessionTime, stats->PreviousStartupTime);
    // A pause followed by a resume counts as a new session: NumSessions goes from 1 to 2 and
    // FirstStart is cleared.
    InstancesManager::OnPause.Raise(true);
    InstancesManager::OnPause.Raise(false);
    EXPECT_EQ(stats->NumSessions, 2);
    EXPECT_FALSE(stats->FirstStart);
}

TEST_F(PlayerControllerTest, AvatarPicturesAreFoundByTheirRecordsNamesAndOlderFilesAreRenderedAgain) {
    auto* player = PlayerController::Instance();
    const auto& info = player->PlayerInfo();
    EXPECT_TRUE(player->IsAvatarsShouldBeUpdated()) << "no small picture yet";
    // A save of the earlier build: its record names a file in "Avatars/", which is not read any more.
    const std::string older = R"({"$type": "AvatarImageSmallData, Quillmere", "Path": "avatar_small.png",
                                  "ImageWidth": 64, "ImageHeight": 48})";
    // The file exists in the old folder under the name in the record, so the later checks prove
    // that this location no longer counts.
    engine::files::WriteAtomic(engine::Paths::PersistentDataPath() + "/Avatars/avatar_small.png", "png");
    std::shared_ptr<AvatarImageSmallData> small;
    ASSERT_NO_THROW(small = engine::serial::FromJson<AvatarImageSmallData>(older));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->ImageWidth, 64) << "the record keeps its size";
    EXPECT_EQ(small->ImageHeight, 48);
    // Once attached, the record gives a path built from its own name under the data folder. The
    // "Path" value in the JSON is ignored, but the width and height are kept.
    info->AddDynamicModel(AvatarImageSmallData::DataTypeName, engine::serial::Any(small));
    EXPECT_EQ(small->Path(), engine::Paths::PersistentDataPath() + "/avatarSmall.png");
    EXPECT_TRUE(player->IsAvatarsShouldBeUpdated()) << "the file of the record's own name is missing";
    // Three letters are no real picture, yet they satisfy the check: it looks for the file at the
    // record's path and does not decode it.
    engine::files::WriteAtomic(small->Path(), "png");
    EXPECT_FALSE(player->IsAvatarsShouldBeUpdated());
    EXPECT_EQ(engine::serial::ToJson(*small).find("Path"), std::string::npos) << "the path is not saved";
}

TEST_F(PlayerControllerTest, ConstructionAndInitBringUpTheNeighbouringServices) {
    // Set before the controller exists, so that the recount during Init finds 2 collected.
    Model<CollectionModel>("Collections.Arrival")->Data()->CollectCount = 2;
    auto* player = PlayerController::Instance();
    // These two are checked before Init, because construction alone must provide them. The
    // achievements and collections watchers are checked after it.
    EXPECT_TRUE(GiftsController::IsExists());
    EXPECT_TRUE(state_->GenericDataStorage()->GetData<RequestsHistory>("GiftsRequestsHistory"));
    player->Init();
    EXPECT_EQ(player->PlayerInfo()->CollectionsNum(), 2) << "recounted after a leaderboard update";
    EXPECT_FALSE(player->PlayerInfo()->AfterLeaderboardsUpdate);
    const auto achievements = state_->GenericDataStorage()->GetData<AchievementsWatcher>("AchievementsWatcher");
    ASSERT_TRUE(achievements);
    EXPECT_TRUE(achievements->Watching());
    EXPECT_TRUE(state_->GenericDataStorage()->GetData<CollectionsWatcher>("CollectionsWatcher"));
}
