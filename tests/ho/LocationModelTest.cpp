/*
 * Checks the location models of the demo world and the records saved with them, from their
 * defaults to repair and reset. Tests fetch a location by name and change its state through
 * LocationData() and HOData(); later lookups see the same records until the state is reloaded.
 * Reward slots hold indexes into the list of candidates, so whatever removes a candidate must also
 * renumber the slots. The save test writes damaged values on purpose and expects the load to
 * repair them and log what it dropped.
 */
#include <gtest/gtest.h>

#include "LocationTestSupport.h"
#include "core/save/Serialization.h"
#include "gui/common/SaveCorrector.h"
#include "ho/HOStatisticsData.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInfoModel.h"

namespace {

using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;
using Item = InventoryModel::Item;
using qmtest::LocationWorld;

}  // namespace

TEST_F(LocationWorld, AFreshLocation) {
    const auto harbour = Location("Harbour");
    ASSERT_TRUE(harbour);
    EXPECT_EQ(harbour->GameType, GameType::HO);
    EXPECT_EQ(harbour->AssetName(), "Harbour_scene");
    EXPECT_EQ(harbour->LockTimerName(), "Harbour_LockTimer");
    EXPECT_EQ(harbour->NeededLevel(), 1);
    // This must come before the first LocationData() call below, which creates the record that is
    // looked up here.
    EXPECT_FALSE(harbour->GetDynamicModelData<LocationData>(LocationData::DataTypeName))
        << "reading the level makes no record";

    const auto ho = harbour->HOData();
    ASSERT_TRUE(ho);
    EXPECT_EQ(ho->ModeLifeTime, 1);
    EXPECT_FALSE(ho->CurrentMode);
    EXPECT_EQ(ho->InActiveObjectsInScene, -1);
    EXPECT_EQ(ho->Layout, "Random, using master levels");
    EXPECT_TRUE(ho->IsInitializationNeeded(*harbour));
    // A hidden-object location is ready once it has a play mode and its lifetime has not run out:
    // with a mode set, a lifetime of 1 passes and 0 asks for initialization again.
    ho->CurrentMode = std::make_shared<SceneAndGUIModifier>(SM::HOClassicGame);
    EXPECT_FALSE(ho->IsInitializationNeeded(*harbour));
    ho->ModeLifeTime = 0;
    EXPECT_TRUE(ho->IsInitializationNeeded(*harbour));

    const auto tea = Location("TeaPavilion");  // mahjong
    // This kind is judged by its Layout instead: the default text is enough without a play mode,
    // and an empty one asks for initialization.
    EXPECT_FALSE(tea->HOData()->IsInitializationNeeded(*tea));
    tea->HOData()->Layout.clear();
    EXPECT_TRUE(tea->HOData()->IsInitializationNeeded(*tea));

    // Five slots, all free; -1 means that no candidate sits in the slot.
    EXPECT_EQ(harbour->LocationData()->RewardsSlots, std::vector<int>(5, -1));

    // Only the name is given, so the values checked next are the defaults for fields left out of
    // the data.
    const auto bare = Serialization::DeSerializeFromData<LocationModel>(R"({"name": "Bare"})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GameType, GameType::HO) << "no GameType in the data plays hidden-object";
    EXPECT_FLOAT_EQ(bare->NeededEnergyPortion, 0.15f);
}

TEST_F(LocationWorld, ShippedLevelsTimesAndGroups) {
    const auto library = Location("Library");
    EXPECT_FLOAT_EQ(library->GetTimeForLevel(2), 270.f);
    EXPECT_FLOAT_EQ(library->GetTimeForLevel(9), 0.f) << "no entry: untimed";
    EXPECT_EQ(library->GetHOGroupIndex(4), 2);
    // A level without an entry falls back to group 0, as its time falls back to 0.
    EXPECT_EQ(library->GetHOGroupIndex(9), 0);
    EXPECT_EQ(library->ItemsSettings().size(), 1u);
    EXPECT_TRUE(Location("Harbour")->ItemsSettings().empty()) << "ignored by default";

    const auto settings = state_->GetModel<HOSettingsModel>(HOSettingsModel::Path);
    ASSERT_TRUE(settings);
    EXPECT_EQ(library->Settings(), settings);
    // Library brings mode settings of its own, which win over the shared ones; Harbour has none
    // and gets those of the settings model. Both must link back to that model, or code starting
    // from them could not reach it.
    EXPECT_EQ(library->GetModeConstructorSettings(), library->ModeConstructor);
    EXPECT_EQ(library->GetModeConstructorSettings()->settingsModel.lock(), settings);
    EXPECT_EQ(Location("Harbour")->GetModeConstructorSettings(), settings->ModeConstructorSettings);
    EXPECT_EQ(settings->ModeConstructorSettings->settingsModel.lock(), settings);
    // Level settings follow the same rule: Orchard uses its own, Harbour the shared LocLevels.
    EXPECT_EQ(Location("Orchard")->GetLocationLevelsSettings()->GetCurrentLocationLevel(5)->SlotsCount, 5);
    EXPECT_EQ(Location("Harbour")->GetLocationLevelsSettings(), settings->LocLevels);
    EXPECT_TRUE(state_->GetModel<TextOneWordSettings>(TextOneWordSettings::Path));
    EXPECT_EQ(state_->GetModel<HOWanderingFogSettings>(HOWanderingFogSettings::Path)->Count(), 6);
}

TEST_F(LocationWorld, NeededLevelAndEnergy) {
    const auto library = Location("Library");
    EXPECT_EQ(library->NeededLevel(), 3);
    // While the count is above zero the required level drops to 1. Back at zero, the model's own
    // level of 3 applies again, so the override must not be written into the model.
    library->LocationData()->IgnoreLevelRefCount = 2;
    EXPECT_EQ(library->NeededLevel(), 1);
    library->LocationData()->IgnoreLevelRefCount = 0;
    EXPECT_EQ(library->NeededLevel(), 3);

    // Single-precision products 4.5 and 10.5 are ties that go to the even neighbour.
    for (const auto& [max, cost] : {std::pair{30, 4}, std::pair{70, 10}, std::pair{10, 2}, std::pair{0, 0}})
        EXPECT_EQ(LocationModel::NeededEnergyFor(0.15f, max), cost) << max;
    // A location's own cost is the same formula applied to the player's present maximum energy, so
    // it changes when that maximum does.
    const auto profile = library->Profile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(Location("Harbour")->NeededEnergy(),
              LocationModel::NeededEnergyFor(0.15f, profile->GetCurrentMaxEnergy()));
}

TEST_F(LocationWorld, RewardSlots) {
    auto data = Location("Harbour")->LocationData();
    for (const char* name : {"Items.HOTools.Magnet", "Items.HOTools.Beetle", "Items.HOTools.Hammer"})
        data->ContainingItems.push_back(Candidate(name));
    // Slot 0 holds candidate 2 (Hammer), slot 2 candidate 0 (Magnet) and slot 3 candidate 1
    // (Beetle). Asking for the first three slots skips the free one and gives Hammer, then Magnet,
    // in slot order and not in candidate order.
    data->RewardsSlots = {2, -1, 0, 1, -1};
    const auto items = data->GetRewardSlotItems(3);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->ItemName, "Items.HOTools.Hammer");
    EXPECT_EQ(items[1]->ItemName, "Items.HOTools.Magnet");
    // Asking for more slots than the five that exist is allowed and gives the three filled ones.
    EXPECT_EQ(data->GetRewardSlotItems(9).size(), 3u);

    data->ReturnRewardSlots(0);
    data->ReturnRewardSlots(1);
    // Candidate 2 sits in slot 0, and the two calls together give back exactly one of it, so its
    // count goes from 1 to 2.
    EXPECT_EQ(data->ContainingItems[2]->Count, 2);

    data->FillUpPossibleSlots(false);
    const auto order = data->PossibleSlots;
    EXPECT_EQ(order.size(), 3u);
    // A second fill over a complete list leaves the order as it was.
    data->FillUpPossibleSlots(false);
    EXPECT_EQ(data->PossibleSlots, order);
    // The argument is a new Item, so the match goes by value and not by pointer. The candidate's
    // entry in PossibleSlots goes with it, since an index left behind would point at the wrong
    // candidate or past the end. Removing it again finds nothing and returns false.
    EXPECT_TRUE(data->RemoveContainingItem(Item("Items.HOTools.Beetle", 1)));
    EXPECT_EQ(data->PossibleSlots.size(), 2u);
    EXPECT_FALSE(data->RemoveContainingItem(Item("Items.HOTools.Beetle", 1)));
    EXPECT_TRUE(data->ContainsItem("Items.HOTools.Hammer"));
    data->ClearRewardSlots();
    EXPECT_EQ(data->RewardsSlots, std::vector<int>(5, -1));
}

TEST_F(LocationWorld, CompletionStatistics) {
    HOStatisticsData stats;
    // Asking for an unknown location never gives null: an empty record is made and kept, so this
    // lookup also writes.
    EXPECT_EQ(stats.GetHOCompletionCount("Locations.Nowhere")->Total, 0);
    EXPECT_TRUE(stats.CompletedHO.contains("Locations.Nowhere")) << "the empty record is stored";
    // Each completion raises every custom counter along with the totals, so two completions take
    // this one from 4 to 6.
    stats.GetHOCompletionCount("Locations.Harbour")->CustomCounters["Week"] = 4;
    stats.CompleteHO("Locations.Harbour");
    stats.CompleteHO("Locations.Harbour");
    stats.CompleteHO("Locations.Library");
    const auto& harbour = *stats.GetHOCompletionCount("Locations.Harbour");
    EXPECT_EQ(harbour.Total, 2);
    EXPECT_EQ(harbour.Relative, 2);
    EXPECT_EQ(*harbour.CustomCounters.Find("Week"), 6);
    // The sum over all records: two for Harbour, one for Library and none for the empty record.
    EXPECT_EQ(stats.GetTotalHOCompletionCount(), 3);

    const auto copy = std::static_pointer_cast<HOStatisticsData>(stats.Clone());
    copy->CompleteHO("Locations.Harbour");
    EXPECT_EQ(harbour.Total, 2) << "a clone has records of its own";
}

TEST_F(LocationWorld, RecordsSurviveASaveAndBadValuesAreRepaired) {
    qmtest::QuietLog quiet;
    {
        // The block lets go of these pointers before Reload replaces the state they belong to.
        auto harbour = Location("Harbour");
        auto data = harbour->LocationData();
        // The middle candidate names an item that the data does not have, so it is lost on loading
        // and the one after it moves from index 2 to 1.
        data->ContainingItems = {Candidate("Items.HOTools.Magnet"), Candidate("Items.HOTools.Vanished"),
                                 Candidate("Items.HOTools.Hammer")};
        data->ContainingItems[0]->PercentageList = {false, true, false};
        data->RewardsSlots = {0, 2, 1, -1, -1};
        data->PossibleSlots = {2, 0, 1};
        auto ho = harbour->HOData();
        ho->Points = 120;
        ho->CurrentMode = std::make_shared<SceneAndGUIModifier>(SM::HOMirrorGame);
        ho->CurrentMode->Add(SM::HONightGame).Add(GM::TextMode);

        // Damaged values as a broken save would hold them.
        auto library = Location("Library");
        // Wrong in two ways: two slots instead of five, and an index of 7 with no candidate behind
        // it.
        library->LocationData()->RewardsSlots = {0, 7};
        // Raw JSON brings in what Add refuses, such as the second 0, and numbers that no modifier
        // has. Reading it accepts them; the repair happens when the whole state is loaded.
        library->HOData()->CurrentMode = Serialization::DeSerializeFromData<SceneAndGUIModifier>(
            R"({"sceneModifiers":[0,4,3,0],"guiModifiers":[1,42]})");
        ASSERT_TRUE(library->HOData()->CurrentMode);
        // The length is right here, but index 3 names no candidate, and one such value is enough
        // to clear the whole row.
        Location("Orchard")->LocationData()->RewardsSlots = {0, -1, 3, -1, -1};
    }
    Reload();

    // Fetched again, because the models now belong to the newly loaded state.
    const auto harbour = Location("Harbour");
    const auto data = harbour->LocationData();
    ASSERT_EQ(data->ContainingItems.size(), 2u) << "a candidate whose item is gone leaves at link time";
    EXPECT_EQ(data->ContainingItems[1]->ItemName, "Items.HOTools.Hammer");
    EXPECT_TRUE(data->ContainingItems[0]->Model);
    EXPECT_EQ(data->ContainingItems[0]->PercentageList, (std::vector<bool>{false, true, false})) << "bags are saved";
    // Slot 0 keeps index 0, slot 1 goes from 2 to 1 because the candidate moved up, and slot 2,
    // which held the lost candidate 1, becomes free.
    EXPECT_EQ(data->RewardsSlots, (std::vector<int>{0, 1, -1, -1, -1})) << "slots follow the candidates that stay";
    EXPECT_EQ(data->PossibleSlots.size(), 2u);
    EXPECT_EQ(harbour->HOData()->Points, 120);
    EXPECT_EQ(*harbour->HOData()->CurrentMode,
              SceneAndGUIModifier(SM::HOMirrorGame).Add(SM::HONightGame).Add(GM::TextMode));

    const auto library = Location("Library");
    EXPECT_EQ(library->LocationData()->RewardsSlots, std::vector<int>(5, -1));
    // The values 0, 4, 3, 0 lose the unknown 4 and the second 0; the rest keep their order.
    EXPECT_EQ(library->HOData()->CurrentMode->SceneModifiers(), (std::vector<SM>{SM::HOClassicGame, SM::HONightGame}));
    EXPECT_EQ(library->HOData()->CurrentMode->GUIModifiers(), std::vector<GM>{GM::TextMode});
    EXPECT_EQ(Location("Orchard")->LocationData()->RewardsSlots, std::vector<int>(5, -1));
    for (const char* line : {"Location Library: 2 reward slots saved instead of 5",
                             "Location Library: the saved play mode drops the unknown scene modifier 4",
                             "Location Library: the saved play mode drops a repeated scene modifier HOClassicGame",
                             "Location Library: the saved play mode drops the unknown display modifier 42",
                             "Location Orchard: reward slot value 3 names no reward candidate"})
        EXPECT_TRUE(log_.Contains(line)) << line;
}

TEST_F(LocationWorld, SaveCorrectionResetsALocation) {
    auto harbour = Location("Harbour");
    harbour->HOData()->Points = 300;
    harbour->HOData()->CurrentMode = std::make_shared<SceneAndGUIModifier>(SM::HOClassicGame);
    auto& generic = *state_->GenericDataStorage();
    // The factory supplies the record if the storage has none yet. The removal below acts on this
    // stored record, so its effect can be seen through the same pointer.
    auto stats = generic.GetSafeData<HOStatisticsData>(HOStatisticsData::DataTypeName,
                                                       [] { return std::make_shared<HOStatisticsData>(); });
    stats->CompleteHO("Locations.Harbour");
    stats->CompleteHO("Locations.Library");

    // Both hooks have to be installed before they can be called, so the test stops here if either
    // is empty.
    ASSERT_TRUE(SaveCorrector::hoProgress.resetLocationProgress && SaveCorrector::hoProgress.removeCompletedHO);
    SaveCorrector::hoProgress.resetLocationProgress(*state_, "Locations.Harbour");
    SaveCorrector::hoProgress.removeCompletedHO(generic, "Locations.Harbour");
    EXPECT_EQ(harbour->HOData()->Points, 0);
    EXPECT_FALSE(harbour->HOData()->CurrentMode);
    EXPECT_FALSE(stats->CompletedHO.contains("Locations.Harbour"));
    EXPECT_TRUE(stats->CompletedHO.contains("Locations.Library"));
    // An unknown location is reported by an exception and not passed over in silence.
    EXPECT_THROW(SaveCorrector::hoProgress.resetLocationProgress(*state_, "Locations.Nowhere"), std::runtime_error);
}

TEST_F(LocationWorld, MasteryPointsAddUpForTheRating) {
    EXPECT_EQ(PlayerHooks::locationsPoints(), 0);
    // The first check shows that the other locations add nothing, so the sum is exactly 120 + 30.
    Location("Harbour")->HOData()->Points = 120;
    Location("Orchard")->HOData()->Points = 30;
    EXPECT_EQ(PlayerHooks::locationsPoints(), 150);
}
