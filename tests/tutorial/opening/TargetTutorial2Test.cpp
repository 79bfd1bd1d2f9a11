// The first quest window's step charges the tutorial play against the energy of its first show, and the play
// is mounted as the tutorial's classic play of names.
#include <gtest/gtest.h>

#include "core/state/GenericDataStorageModel.h"
#include "ho/HOConstructor.h"
#include "ho/launch/LaunchTestSupport.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialContentSettings.h"
#include "tutorial/TutorialController.h"
#include "tutorial/ho/TargetTutorial5.h"
#include "tutorial/opening/TargetTutorial2.h"
#include "tutorial/opening/TutorialStartEnergy.h"

namespace {

class TargetTutorial2Test : public qmtest::LaunchWorld {
protected:
    void SetUp() override {
        // The first frame and the input lock's first use start the game's managers, whose game state then
        // serves: the stages are read from it.
        Frames(1);
        InputHelper::SwitchOFF();
        InputHelper::SwitchON();
        TutorialController::Dispose();
        // Reopened after Dispose, because the stages are rebuilt from the game state on their next
        // use and an earlier change would be lost.
        TutorialController::FindByName("Tutorial2")->Complete = false;
        profile = PlayerController::Instance()->PlayerInfo();
    }
    void TearDown() override {
        InputHelper::ResetForTests();
        TutorialController::Dispose();
    }
    // A quest window holding the step, as its template wires them.
    TargetTutorial2* MakeStep() {
        auto* windowObject = engine::GameObject::Create("QuestWindow");
        auto* window = windowObject->AddComponent<ViewController>();
        auto* object = engine::GameObject::Create("Tutorial2Button");
        // The object stays inactive until the window is set, since the step checks that field as
        // soon as it comes alive. Added to an active object, it finds no window and finishes its
        // stage at once, as a later test shows.
        object->SetActive(false);
        auto* step = object->AddComponent<TargetTutorial2>();
        step->window.Set(window);
        object->SetActive(true);
        return step;
    }
    std::shared_ptr<GenericDataStorageModel> Generic() { return CurrentGameState::Instance()->GenericDataStorage(); }
    // Gives -2 when there is no record of this type, which keeps that case apart from -1, the
    // energy of a record not yet filled.
    int Recorded() {
        const auto record = Generic()->GetData<TargetTutorial2::StartEnergy>(TutorialStartEnergy::DataName);
        return record ? record->energy : -2;
    }
    std::shared_ptr<LocationModel> Harbour() {
        return CurrentGameState::Instance()->GetModel<LocationModel>("Locations.Harbour");
    }

    std::shared_ptr<PlayerInfoModel> profile;
};

TEST_F(TargetTutorial2Test, TheRecordHoldsTheEnergyOfTheFirstShowAndReplacesOneOfAnotherType) {
    struct Case {
        const char* label;
        bool otherType;  // a record of another type sits under the name first
    };
    for (const Case& c : {Case{"no record", false}, Case{"another type", true}}) {
        // Both rows start with nothing under the name; the second then puts location data there,
        // which the typed lookup cannot use and Take has to replace.
        Generic()->RemoveData(TutorialStartEnergy::DataName);
        if (c.otherType)
            Generic()->Set(TutorialStartEnergy::DataName, engine::serial::Any(std::make_shared<LocationData>()));
        EXPECT_EQ(TargetTutorial2::StartEnergy{}.energy, -1) << "not taken before the first show";
        profile->SetEnergy(40);
        EXPECT_EQ(TutorialStartEnergy::Take<TargetTutorial2::StartEnergy>(), 40) << c.label;
        // The energy drops from 40 to 12 between the two calls, so an answer of 40 can only come
        // from the record.
        profile->SetEnergy(12);
        EXPECT_EQ(TutorialStartEnergy::Take<TargetTutorial2::StartEnergy>(), 40) << c.label << ": kept";
        EXPECT_EQ(Recorded(), 40) << c.label;
    }
}

TEST_F(TargetTutorial2Test, ASecondLaunchAfterAnAbandonedPlayLeavesTheEnergyOfTheFirst) {
    qmtest::QuietLog quiet;  // the demo's tutorial location ships no scene to load
    profile->SetEnergy(50);
    const int cost = UniversalController::GetLocationEnergyCost(Harbour());
    // With a cost of 0 the charged and uncharged energies would be equal and the final comparison
    // would show nothing.
    ASSERT_GT(cost, 0);
    std::vector<int> after;
    for (int launch = 0; launch < 2; ++launch) {
        // The first pass completed the stage, so it is opened again for the second.
        TutorialController::FindByName("Tutorial2")->Complete = false;
        auto* step = MakeStep();
        // Set by the time MakeStep returns, before the launch. In the second pass the player has
        // 53 - cost, yet the step must still hold the recorded 50.
        EXPECT_EQ(step->startEnergy, 50) << "launch " << launch;
        EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF) << "input waits for the window";
        step->Launch(step->Tutorial());
        EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
        step->OnClick();
        EXPECT_TRUE(TutorialController::IsComplete("Tutorial2"));
        after.push_back(profile->Energy());
        // Moves the energy away from both the start and the charged value. A second charge on the
        // current energy would leave 53 - 2 * cost; charging against the record gives 50 - cost
        // again.
        profile->SetEnergy(profile->Energy() + 3);  // the play is left: what the player has is not the start
        // Destroy takes effect with the frame that follows, so the old step is gone before the
        // next is made.
        engine::GameObject::Destroy(step->gameObject());
        Frames(1);
    }
    EXPECT_EQ(after, (std::vector<int>{50 - cost, 50 - cost}));
}

TEST_F(TargetTutorial2Test, AStepWithoutItsWindowFinishesItsStageSoTheTutorialGoesOn) {
    qmtest::QuietLog quiet;
    qmtest::LogCapture log;
    // Created active and without a window, so the step fails while it is being added. The
    // reference lets the test see it disappear two frames later.
    const engine::Ref<TargetTutorial2> step(
        engine::GameObject::Create("Tutorial2Button")->AddComponent<TargetTutorial2>());
    EXPECT_TRUE(TutorialController::IsComplete("Tutorial2"));
    EXPECT_TRUE(log.Contains("Tutorial2 cannot run: its field window names no window"));
    Frames(2);
    EXPECT_FALSE(step) << "the step left with its stage";
}

TEST_F(TargetTutorial2Test, PrepareMountsTheTutorialsClassicPlayOfNamesWithItsItemPrioritised) {
    qmtest::LogCapture log;
    // Read with the log capture already in place, so a complaint about the settings' path would be
    // seen.
    const auto content = TutorialContentSettings::Get();
    EXPECT_FALSE(log.Contains(TutorialContentSettings::Path)) << "the shipped node is read";
    struct Case {
        const char* label;
        bool present;  // the location already lists the item
    };
    for (const Case& c : {Case{"appended", false}, Case{"present", true}}) {
        // The same data is inspected after the call, so the item list is cleared here to give each
        // row a known start.
        auto data = Harbour()->LocationData();
        data->ContainingItems.clear();
        if (c.present)
            data->ContainingItems.push_back(std::make_shared<InventoryModel::Item>(content->PrioritisedItem, 4, 0.3f));
        // Reset so that the HO type checked below must come from the call and not from the
        // previous row.
        launcher->GameType = GameType::None;

        const auto location = TargetTutorial5::PrepareTutorialLocation();

        ASSERT_TRUE(location) << c.label;
        EXPECT_EQ(location->GetFullPath(), "Locations.Harbour");
        EXPECT_EQ(launcher->CurrentLocationModel(), location);
        ASSERT_TRUE(launcher->CurrentSectorModel());
        EXPECT_EQ(launcher->CurrentSectorModel()->FullPath, content->Sector);
        EXPECT_EQ(launcher->GameType, GameType::HO);
        const auto mode = launcher->HOSceneAndGUIModifier();
        ASSERT_TRUE(mode);
        // The launcher and the location must hold the same mode, since either may be asked for it.
        EXPECT_EQ(location->HOData()->CurrentMode, mode);
        const auto parsed = HOConstructor::Parse(mode);
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(parsed->IsTextModeHere()) << c.label;
        EXPECT_FALSE(parsed->IsHereAnomaly()) << c.label;
        // One entry in both rows: an item already listed is marked as prioritised where it stands,
        // not added a second time.
        ASSERT_EQ(data->ContainingItems.size(), 1u) << c.label;
        const auto& item = *data->ContainingItems[0];
        EXPECT_TRUE(item.Prioritized) << c.label;
        EXPECT_EQ(item.ItemName, content->PrioritisedItem);
        // An appended item gets count 1 and percentage 1, while one already present keeps its own
        // 4 and 0.3.
        const std::pair<int, float> expected = c.present ? std::pair{4, 0.3f} : std::pair{1, 1.f};
        EXPECT_EQ((std::pair{item.Count, item.Percentage}), expected) << c.label;
    }
}

}  // namespace
