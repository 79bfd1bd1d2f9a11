// The preview's unlock pane of a location locked by key items: the first missing cell is pointed at, the keys
// are handed in once however fast the button is pressed, the preview follows 2.5 s later, and a lock timer shows
// its time left and unlocks by itself when it runs out.
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "core/text/QMHelper.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "goals/AchievementsController.h"
#include "ho/LocationData.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/ItemModel.h"
#include "town/map/RequirementItemsPanel.h"
#include "town/map/UnlockLocationWindowViewController.h"

namespace {

// Opens the real preview window of the Harbour with a chosen list of key items and works the
// unlock pane inside it. Open() writes the list into the location's data before it shows the
// window, and the pane's requirement panel makes a cell for each entry. OnBuyAllClick then either
// points at a missing cell or hands the items in. The unlocks counter listens to GameController's
// notices, so it counts what the rest of the game is told. The listener and the achievement
// counters live in singletons, so the fixture clears them when it goes.
constexpr const char* kPaneKey = "Items.Keys.BrassKey";
constexpr const char* kAcorn = "Items.Others.Acorn";

class UnlockLocationPaneTest : public qmtest::LaunchWorld {
protected:
    UnlockLocationPaneTest() {
        UseRealWindows();
        GameController::Instance();
        AchievementsController::Instance().Reset();
        // Adds 1 for an unlock notice and 0 for another kind. The callback holds this, so the
        // destructor has to remove it before the fixture is gone.
        notified_ = GameController::Instance()->OnNotify.Add(
            [this](const engine::serial::Any&, GameEventType e) { unlocks += e == GameEventType::LocationUnlocked; });
    }
    ~UnlockLocationPaneTest() override {
        GameController::Instance()->OnNotify.Remove(notified_);
        AchievementsController::Instance().Reset();
    }
    void Give(const std::string& item, int count) {
        PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(item), count, false);
    }
    int Held(const std::string& item) {
        const auto entry = PlayerController::Instance()->Inventory()->GetInventoryItem(item);
        return entry ? entry->Count : 0;
    }
    // The Harbour's preview with these key items; the pane of the preview.
    UnlockLocationWindowViewController* Open(std::vector<std::shared_ptr<InventoryModel::Item>> keys) {
        location = Location("Harbour");
        location->LocationData()->ItemsNeeded = std::move(keys);
        window = HOPreviewWindowController::ShowPreviewWindow(location);
        Frames(30);
        auto* pane = window ? window->unlockLocationWindow.Get(window.Get()) : nullptr;
        // Null when the preview did not open or has no pane object, so callers assert the result
        // before using it.
        return pane ? pane->GetComponent<UnlockLocationWindowViewController>() : nullptr;
    }
    static std::shared_ptr<InventoryModel::Item> Need(const std::string& item, int count) {
        return std::make_shared<InventoryModel::Item>(item, count);
    }
    // The window is held by a reference that empties when it is destroyed, so a preview that is
    // gone reads as not shown.
    bool PaneShown() {
        auto* pane = window ? window->unlockLocationWindow.Get(window.Get()) : nullptr;
        return pane && pane->activeSelf();
    }

    std::shared_ptr<LocationModel> location;
    engine::Ref<HOPreviewWindowController> window;
    int unlocks = 0;

private:
    engine::Connection notified_{};
};

TEST_F(UnlockLocationPaneTest, AMissingSecondItemIsPointedAtAndTwoQuickPressesUnlockOnce) {
    // One key of one and no acorn of two: the first cell is complete, which makes the second the
    // first missing one.
    Give(kPaneKey, 1);
    auto* pane = Open({Need(kPaneKey, 1), Need(kAcorn, 2)});
    ASSERT_TRUE(pane);
    auto* panel = pane->requirementsPanel.Get(pane);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->ItemPanels.size(), 2u);
    auto* first = panel->ItemPanels[0].Get();
    auto* second = panel->ItemPanels[1].Get();
    EXPECT_TRUE(first->IsEnough());
    EXPECT_FALSE(second->IsEnough());
    EXPECT_EQ(second->NotFullCount.Get(second)->text(), "0/2");

    pane->OnBuyAllClick();
    EXPECT_EQ(second->attentions, 1) << "the first missing cell draws attention";
    EXPECT_EQ(first->attentions, 0);
    EXPECT_EQ(location->LocationData()->ItemsNeeded.size(), 2u) << "the lock stays";
    EXPECT_EQ(Held(kPaneKey), 1);
    EXPECT_EQ(unlocks, 0);

    // Three acorns for a need of two, so that taking the needed count (1 left) can be told from
    // taking the whole stock (0 left).
    Give(kAcorn, 3);
    window->BuyItem(nullptr);  // the preview passes its buy notices on
    EXPECT_TRUE(second->IsEnough());
    EXPECT_TRUE(second->FullCount.Get(second)->gameObject()->activeSelf());
    EXPECT_EQ(second->FullCount.Get(second)->text(), "3/2") << "the counts are redrawn";
    pane->OnBuyAllClick();
    // No frame runs between the presses, so the first call must finish the hand-in before it
    // returns. By then the list is empty and the button's collider is off.
    pane->OnBuyAllClick();
    EXPECT_EQ(unlocks, 1) << "unlocked once";
    EXPECT_EQ(AchievementsController::Instance().Counter("LocationUnlocked"), 1);
    EXPECT_TRUE(location->LocationData()->ItemsNeeded.empty());
    EXPECT_EQ(Held(kPaneKey), 0);
    EXPECT_EQ(Held(kAcorn), 1) << "the needed count is taken, not all";
    EXPECT_FALSE(pane->buyButton.Get(pane)->GetComponent<engine::Collider>()->enabled());

    // 120 frames are 2 s, before the switch; the next 60 bring it to 3 s, after it.
    Frames(2 * 60);
    EXPECT_TRUE(PaneShown()) << "the preview waits 2.5 s";
    Frames(60);
    EXPECT_FALSE(PaneShown()) << "then the preview's own pane shows";
}

TEST_F(UnlockLocationPaneTest, TwoEntriesOfOneKeyNeedTwoKeys) {
    Give(kPaneKey, 1);
    auto* pane = Open({Need(kPaneKey, 1), Need(kPaneKey, 1)});
    ASSERT_TRUE(pane);
    auto* panel = pane->requirementsPanel.Get(pane);
    // Each entry alone would find its 1 of 1. The entries for one item have to be added up: 2
    // needed, 1 held.
    EXPECT_FALSE(pane->IsAllItemsFound()) << "one key cannot open both entries";
    pane->OnBuyAllClick();
    // The first entry uses up the only key, so the second cell is the one that lacks it.
    EXPECT_EQ(panel->ItemPanels[1]->attentions, 1);
    EXPECT_EQ(unlocks, 0);
    Give(kPaneKey, 1);
    pane->BuyItem(nullptr);
    pane->OnBuyAllClick();
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(Held(kPaneKey), 0);
}

TEST_F(UnlockLocationPaneTest, ALockTimerShowsItsTimeInDaysAndUnlocksWithoutTakingTheKeys) {
    Give(kPaneKey, 1);
    location = Location("Harbour");
    // 51 hours, or 183,600,000 ms. It is well over a day, so a small run of the clock does not
    // change the format.
    const std::int64_t left = (2 * 24 + 3) * 3600 * 1000LL;
    auto timer = std::make_shared<Timer>(location->LockTimerName(), left);
    auto link = timer->Start();
    ASSERT_TRUE(link);
    // The timer is linked to the location before Open(), so the pane finds it while it is being
    // set up.
    location->AddLinkedTimer(link);
    // No acorn is held, so the keys cannot be handed in and an unlock can come only from the
    // timer.
    auto* pane = Open({Need(kPaneKey, 1), Need(kAcorn, 1)});
    ASSERT_TRUE(pane);
    ASSERT_TRUE(pane->lockTimer.timer());
    auto* label = pane->timerLabel.Get(pane);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->transform()->parent()->gameObject()->activeSelf());
    // Over a day: whole days and hours (the clock may have run a little since the pane drew it).
    EXPECT_EQ(label->text(), QMHelper::GetRemainigTimeStringDays(left, "")) << "drawn when the pane opened";
    EXPECT_NE(label->text().find(LocalizationManager::GetLocalizedString("ID_Text_Day", true)), std::string::npos);
    EXPECT_NE(label->text(), pane->lockTimer.timer()->GetRemainingTimeString(true, true))
        << "over a day: the days format";

    // Takes off the full length, so no time is left. The end is noticed when the timers take their
    // step, which the test then runs by hand.
    pane->lockTimer.timer()->Shorten(left);
    Frames(1);
    BaseGameController::Instance()->OnUpdate();  // the timers' step
    EXPECT_EQ(unlocks, 1) << "the lock ran out while shown";
    EXPECT_EQ(Held(kPaneKey), 1) << "nothing is taken";
    Frames(3 * 60);
    EXPECT_FALSE(PaneShown()) << "the preview shows after the unlock";
}

TEST_F(UnlockLocationPaneTest, WithoutALockTimerNoTimeShows) {
    auto* pane = Open({Need(kPaneKey, 1)});
    ASSERT_TRUE(pane);
    EXPECT_FALSE(pane->lockTimer.timer());
    // The label's parent is what gets hidden, so whatever stands around the time goes with it.
    EXPECT_FALSE(pane->timerLabel.Get(pane)->transform()->parent()->gameObject()->activeSelf());
}

}  // namespace
