/*
 * Opens the real preview window for the Greenhouse location and checks its labels, item slots,
 * panes and level popup. Open writes the location's points and then shows the window, so a test
 * that needs other location data sets it before that call. From there the tests call the window's
 * handlers directly and step frames of a chosen length to run its tweens. The static PreviewHooks
 * and the player's modifiers outlive a test, so the fixture puts them back.
 */
#include "ho_ui/windows/HOPreviewWindowController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/localization/LocalizationManager.h"
#include "ho/HOData.h"
#include "ho/LocationData.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho_ui/windows/StarsWidget.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerInfoModel.h"
#include "player/PlayerInfoModifiers.h"

namespace {

class HOPreviewWindowTest : public qmtest::LaunchWorld {
protected:
    HOPreviewWindowTest() : savedWanted_(PreviewHooks::questWantedItems), savedLow_(PreviewHooks::showLowEnergy) {
        UseRealWindows();
    }
    // A hook left in place would outlive its test, and the low energy one captures a local by
    // reference. The modifiers return to 1, the value at which the energy bonus label is empty.
    ~HOPreviewWindowTest() override {
        PreviewHooks::questWantedItems = savedWanted_;
        PreviewHooks::showLowEnergy = savedLow_;
        auto& m = *PlayerController::Instance()->Modifiers();
        m.EnergyPrice = m.HOCoinsReward = 1;
    }
    HOPreviewWindowController* Open(int points) {
        auto location = Location("Greenhouse");
        location->HOData()->Points = points;
        auto* w = HOPreviewWindowController::ShowPreviewWindow(location);
        Frames(30);
        return w;
    }
    static std::string Text(const engine::ui::ObjectRef<engine::ui::UILabel>& label, const ViewController* w) {
        auto* l = label.Get(w);
        return l ? l->text() : "<none>";
    }
    PlayerInfoModifiers& Modifiers() { return *PlayerController::Instance()->Modifiers(); }

    decltype(PreviewHooks::questWantedItems) savedWanted_;
    decltype(PreviewHooks::showLowEnergy) savedLow_;
};

}  // namespace

TEST_F(HOPreviewWindowTest, LabelsShowTheLocationItsProgressRewardsAndCost) {
    Modifiers().HOCoinsReward = 1.2f;
    auto* w = Open(125);  // halfway from the first star (0 points) to the second (250)
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TypeInfo->GetGroup(), "HO");
    EXPECT_EQ(w->TypeInfo->GetName(), "PreviewWindow");
    EXPECT_EQ(Text(w->Title, w), LocalizationManager::GetLocalizedString("ID_Text_Locations.Greenhouse"));
    EXPECT_EQ(Text(w->Points, w), "50%");
    EXPECT_EQ(Text(w->Coins, w), "x" + std::to_string(w->LocationModel->CoinsReward()));
    EXPECT_EQ(Text(w->coinsBonus, w), "(+20%)");
    EXPECT_EQ(Text(w->xpBonus, w), "");
    EXPECT_EQ(Text(w->energyCost, w), "- " + std::to_string(w->GetEnergyCost()));
    EXPECT_GT(w->GetEnergyCost(), 0);
    auto* stars = w->Stars.Get(w);
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->StarFill(1), 1.f);
    EXPECT_EQ(stars->StarFill(2), 0.f);
    EXPECT_FALSE(w->modes.empty());

    // The cost follows the modifiers while the window is open.
    struct Case {
        float price;
        const char* bonus;
    };
    // The bonus is the price's distance from 1 in percent: 0.5 gives -50%, 1 gives no text, and a
    // rise carries no plus sign, unlike the coins bonus. Price 0 must stay last, because the check
    // after the loop reads the cost it leaves behind.
    for (const Case& c : {Case{0.5f, "(-50%)"}, Case{1.5f, "(50%)"}, Case{1.f, ""}, Case{0.f, "(-100%)"}}) {
        Modifiers().EnergyPrice = c.price;
        Modifiers().OnCoefficientsChanged.Raise();
        EXPECT_EQ(Text(w->energyBonus, w), c.bonus) << c.price;
        EXPECT_EQ(w->energyPrice, UniversalController::GetLocationEnergyCost(w->LocationModel)) << c.price;
    }
    EXPECT_EQ(Text(w->energyCost, w), "- 0");
}

TEST_F(HOPreviewWindowTest, TheTopStarAndAnEmptySpanCountAsFull) {
    auto* w = Open(5000);
    ASSERT_TRUE(w);
    EXPECT_EQ(Text(w->Points, w), "100%");
    EXPECT_FLOAT_EQ(HOPreviewWindowController::StarFilling(5000), 1.f);
    EXPECT_FLOAT_EQ(HOPreviewWindowController::StarFilling(125), 0.5f);
}

TEST_F(HOPreviewWindowTest, SlotsDropDuplicatesAndBadIndicesAndPutQuestItemsFirst) {
    auto data = Location("Greenhouse")->LocationData();
    ASSERT_TRUE(data);
    data->ContainingItems = {Candidate("A"), Candidate("B"), Candidate("C"), Candidate("D"), Candidate("E")};
    // Five items make 0 to 4 valid. The second 1 is a duplicate and 7 is out of range, so 0, 1, 2,
    // 3, 4 remain in order and give A to E.
    data->PossibleSlots = {0, 1, 1, 7, 2, 3, 4};
    auto* w = Open(0);
    ASSERT_TRUE(w);
    std::vector<std::string> names;
    for (const auto& i : w->SlotCandidates()) names.push_back(i->ItemName);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(log_.Contains("slot index 7"));

    // "nothing" matches no candidate, so E is the one quest item. It is fifth in slot order and
    // reaches the first four places only by being moved; the repeats cover an order that may
    // differ from call to call.
    PreviewHooks::questWantedItems = [] { return std::vector<std::vector<std::string>>{{"E"}, {"nothing"}}; };
    for (int run = 0; run < 20; ++run) {
        const auto list = w->SlotCandidates();
        const auto first =
            std::find_if(list.begin(), list.begin() + 4, [](const auto& i) { return i->ItemName == "E"; });
        EXPECT_NE(first, list.begin() + 4) << "run " << run;
    }
    // Quest items filling every shown place are not mixed.
    PreviewHooks::questWantedItems = [] { return std::vector<std::vector<std::string>>{{"D", "C"}, {"B", "A"}}; };
    // Groups are taken in order, and so are the names inside each, which gives D, C, B, A; E,
    // wanted by no quest here, comes last.
    names.clear();
    for (const auto& i : w->SlotCandidates()) names.push_back(i->ItemName);
    EXPECT_EQ(names, (std::vector<std::string>{"D", "C", "B", "A", "E"}));
}

TEST_F(HOPreviewWindowTest, StartChecksTheEnergyAndGivesItBackWhenTheLaunchIsRefused) {
    auto* w = Open(0);
    ASSERT_TRUE(w);
    auto profile = w->PlayerInfoModel;
    int lowEnergy = 0;
    PreviewHooks::showLowEnergy = [&](HOPreviewWindowController*) { return ++lowEnergy > 0; };
    w->LocationModel->GameType = ::GameType::MiniGame;  // no bundle to look for
    profile->SetEnergy(w->energyPrice - 1);
    w->StartScene();
    EXPECT_EQ(lowEnergy, 1);
    EXPECT_EQ(profile->Energy(), w->energyPrice - 1);

    const int energy = w->energyPrice + 5;
    // Held separately because the window closes during the frames below, after which w must not be
    // used.
    const auto location = w->LocationModel;
    profile->SetEnergy(energy);
    launcher->GameType = ::GameType::None;  // the launcher refuses
    qmtest::QuietLog quiet;
    w->StartScene();
    Frames(120);  // the window closes after the attempt
    EXPECT_TRUE(log_.Contains("Launching scene failed: Greenhouse"));
    EXPECT_EQ(profile->Energy(), energy);
    location->GameType = ::GameType::HO;
}

TEST_F(HOPreviewWindowTest, KeyItemsShowTheUnlockPaneUntilTheCrossFade) {
    auto data = Location("Greenhouse")->LocationData();
    // The needed item has to be in place before the window opens, or the unlock pane would not be
    // showing.
    data->ItemsNeeded = {Candidate("Items.Others.Acorn")};
    auto* w = Open(0);
    ASSERT_TRUE(w);
    auto* preview = w->previewWindow.Get(w)->GetComponent<engine::ui::UIPanel>();
    auto* unlock = w->unlockLocationWindow.Get(w);
    EXPECT_FLOAT_EQ(preview->alpha(), 0.f);
    EXPECT_TRUE(unlock->activeSelf());
    w->Unlock();
    // The first frame only starts the cross-fade; the next three give it 0.45 seconds to finish.
    Frames(1, 0.15f);
    Frames(3, 0.15f);
    EXPECT_FLOAT_EQ(preview->alpha(), 1.f);
    EXPECT_FALSE(unlock->activeSelf());
    data->ItemsNeeded.clear();
}

TEST_F(HOPreviewWindowTest, TheLevelPopupFadesAfterReleaseUnlessPressedAgain) {
    auto* w = Open(125);
    ASSERT_TRUE(w);
    auto* popup = w->levelPopupPanel.Get(w);
    ASSERT_TRUE(popup);
    w->OnProgressBarStartClick();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    w->OnProgressBarEndClick();
    Frames(1, 1.f);
    Frames(2, 1.f);
    w->OnProgressBarStartClick();  // cancels the fade
    EXPECT_EQ(w->hidePopupTween, -1);
    // An uncancelled fade would have had eight seconds by the end of this step. The last release
    // below hides the popup within a starting frame and six seconds, so that would have been
    // enough.
    Frames(6, 1.f);
    EXPECT_FLOAT_EQ(popup->alpha(), 1.f);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    w->OnProgressBarEndClick();
    Frames(7, 1.f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_NE(popup->gameObject()->activeSelf(), true);
}
