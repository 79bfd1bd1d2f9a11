/*
 * Checks the saved profile: starting balances, levels and energy, change events, friend counts and
 * the clothes of both avatars. Setters report through events on the profile, and some changes also
 * reach the hub's OnNotify, so tests listen in either place. Clothes are lists of item paths
 * chosen by avatar and kind, and the last tests show how defaults, exclusions and missing items
 * reshape them.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "player/PlayerController.h"

namespace {

using Param = PlayerInfoModel::ParameterType;
using Kind = ItemModel::ItemType;
const std::string F = "Items.Clothes.Female.";

class PlayerInfoTest : public qmtest::PlayerWorld {
protected:
    std::shared_ptr<PlayerInfoModel> Profile() { return Model<PlayerInfoModel>(PlayerInfoModel::Path); }
};

}  // namespace

TEST_F(PlayerInfoTest, ANewProfileGetsTheChinaBalancesAndTheLevelOneEnergy) {
    auto p = Profile();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Coins(), 500);
    EXPECT_EQ(p->Crystals(), 25);
    EXPECT_EQ(p->Energy(), 20);
    EXPECT_EQ(p->Level(), 1);
    // 777 must survive the reload, which shows that the starting 500 is granted to a new profile
    // and not again on each load.
    p->SetCoins(777);
    Reload();
    p = Profile();
    EXPECT_EQ(p->Coins(), 777) << "the live balance at save time";
    EXPECT_EQ(p->Crystals(), 25);
}

TEST_F(PlayerInfoTest, ExperienceAcrossTwoLevels) {
    auto p = Profile();
    std::vector<std::pair<Param, int>> params;
    int levelEvents = 0;
    p->OnParameterChanged.Add([&](Param t, int d) { params.emplace_back(t, d); });
    p->OnLevelChanged.Add([&] { ++levelEvents; });
    p->SetEnergy(25);  // below the level-3 cap of 60
    // Energy reports through the same event, so its entry is removed; otherwise it would take the
    // place of XP in params[0].
    params.clear();
    // 300 points jump from level 1 to level 3 in one step. That gives one level event with a
    // difference of 2, not one event for each level, and XP is reported before Level.
    p->SetExperience(300);
    EXPECT_EQ(p->Level(), 3);
    EXPECT_EQ(levelEvents, 1);
    ASSERT_GE(params.size(), 2u);
    EXPECT_EQ(params[0], std::make_pair(Param::XP, 300));
    EXPECT_EQ(params[1], std::make_pair(Param::Level, 2));
    EXPECT_EQ(p->Energy(), 60) << "refilled to the level-3 cap";

    // Energy may stand above the cap of 60. Up to here it has only risen, so EnergySpent is still
    // 0; the fall from 100 to 95 then counts as 5.
    p->SetEnergy(100);
    p->SetExperience(310);
    EXPECT_EQ(p->Energy(), 100) << "no level change, no refill";
    EXPECT_EQ(p->EnergySpent(), 0);
    p->SetEnergy(95);
    EXPECT_EQ(p->EnergySpent(), 5);
}

TEST_F(PlayerInfoTest, SettersRaiseOnlyOnChange) {
    auto p = Profile();
    int coins = 0;
    std::vector<std::pair<Param, int>> params;
    p->OnCoinsChanged.Add([&] { ++coins; });
    p->OnParameterChanged.Add([&](Param t, int d) { params.emplace_back(t, d); });
    p->SetCoins(p->Coins());
    EXPECT_EQ(coins, 0);
    EXPECT_TRUE(params.empty());
    // Unlike coins, the rating is reported even when the value is the same, with a difference of
    // 0.
    p->SetTotalRating(p->TotalRating());
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0], std::make_pair(Param::TotalRating, 0));
}

TEST_F(PlayerInfoTest, FriendGrowthReachesTheHub) {
    auto p = Profile();
    std::vector<int> added;
    GameController::Instance()->OnNotify.Add([&](engine::serial::Any s, GameController::EventType t) {
        if (t == GameController::EventType::FriendAdded) added.push_back(s.As<InGameDynDataWrapper<int>>()->Value());
    });
    // Writing the field directly sets the starting point without raising anything. A lower count
    // of 2 is then ignored and the stored 3 kept, while 5 reports the growth 5 - 3 = 2.
    p->prevFriendsNum = 3;
    p->SetPrevFriendsNum(2);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(p->PrevFriendsNum(), 3);
    p->SetPrevFriendsNum(5);
    EXPECT_EQ(added, std::vector<int>{2});
    EXPECT_EQ(p->PrevFriendsNum(), 5);
}

TEST_F(PlayerInfoTest, ANewProfileWearsTheDefaults) {
    auto p = Profile();
    p->SetAvatar(PlayerInfoModel::AvatarType::Female);
    EXPECT_EQ(p->GetDressedList(PlayerInfoModel::AvatarType::Female),
              (std::vector<std::string>{F + "Hair.Hair_001", F + "Top.Top_Zero", F + "Bottom.Bottom_Zero",
                                        F + "Boots.Boots_Zero"}));
    // The male avatar has its four defaults too, although only the female one was selected.
    EXPECT_EQ(p->GetDressedList(PlayerInfoModel::AvatarType::Male).size(), 4u);
}

TEST_F(PlayerInfoTest, DressingRules) {
    auto p = Profile();
    p->SetAvatar(PlayerInfoModel::AvatarType::Female);
    std::vector<Kind> dressEvents;
    GameController::Instance()->OnNotify.Add([&](engine::serial::Any s, GameController::EventType t) {
        if (t == GameController::EventType::Dress) dressEvents.push_back(*s.As<Kind>());
    });
    p->SetDressed(Kind::AvatarTop, F + "Top.Top_Long");
    EXPECT_EQ(p->GetDressed(Kind::AvatarTop), std::vector<std::string>{F + "Top.Top_Long"});
    EXPECT_TRUE(p->GetDressed(Kind::AvatarBottom).empty()) << "the excluded bottom comes off";
    // The latest hub event must name the kind that was put on, not the bottom that came off with
    // it.
    EXPECT_EQ(dressEvents.back(), Kind::AvatarTop);
    // Taking off the long top restores two defaults, since the bottom it had pushed out must come
    // back as well.
    p->UnDressed(Kind::AvatarTop, F + "Top.Top_Long");
    EXPECT_EQ(p->GetDressed(Kind::AvatarTop), std::vector<std::string>{F + "Top.Top_Zero"});
    EXPECT_EQ(p->GetDressed(Kind::AvatarBottom), std::vector<std::string>{F + "Bottom.Bottom_Zero"});

    p->SetDressed(Kind::AvatarAccessory, F + "Accessory.Brooch");
    // Accessories add up, newest first, whereas a new top replaces the one worn.
    p->SetDressed(Kind::AvatarAccessory, F + "Accessory.Scarf");
    EXPECT_EQ(p->GetDressed(Kind::AvatarAccessory),
              (std::vector<std::string>{F + "Accessory.Scarf", F + "Accessory.Brooch"}));

    p->SetDressed(Kind::AvatarHat, F + "Hat.Hat_A");
    int changed = 0;
    p->OnDressedChanged.Add([&] { ++changed; });
    // A hat has no default to fall back on, so its list ends empty. One removal raises
    // OnDressedChanged twice, so handlers must cope with a repeat.
    p->UnDressed(Kind::AvatarHat, F + "Hat.Hat_A");
    EXPECT_TRUE(p->GetDressed(Kind::AvatarHat).empty());
    EXPECT_EQ(changed, 2);
}

TEST_F(PlayerInfoTest, CheckDressedSwapsWhatIsNotHeld) {
    auto p = Profile();
    p->SetAvatar(PlayerInfoModel::AvatarType::Female);
    // GetDressed gives access to the stored list itself. Assigning to it skips the exclusions and
    // defaults of SetDressed, which is how these two unowned items can be worn at all.
    p->GetDressed(Kind::AvatarTop) = {F + "Top.Top_Long"};
    p->GetDressed(Kind::AvatarHat) = {"Items.Clothes.Female.Hat.Gone"};
    // A count of 0 means the top is worn but not held, so CheckDressed swaps it for Top_Zero. The
    // hat names no item; it is removed and logged.
    Inventory()->AddInventoryItem(Item(F + "Top.Top_Long"), 0, false);
    ExpectErrors();
    p->CheckDressed();
    EXPECT_EQ(p->GetDressed(Kind::AvatarTop), std::vector<std::string>{F + "Top.Top_Zero"});
    EXPECT_TRUE(p->GetDressed(Kind::AvatarHat).empty());
    EXPECT_TRUE(log_.Contains("Worn clothing Items.Clothes.Female.Hat.Gone names no clothing item"));
}
