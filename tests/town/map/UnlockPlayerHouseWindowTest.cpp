// The house's unlock window: a missing item is pointed at and closing without handing in leaves the lock; with
// every item held the keys are handed in once and the window closes; a lock timer that runs out closes it
// without unlocking.
#include <gtest/gtest.h>

#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "goals/AchievementsController.h"
#include "ho/LocationData.h"
#include "ho/launch/LaunchTestSupport.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/ItemModel.h"
#include "town/map/RequirementItemsPanel.h"
#include "town/map/UnlockPlayerHouseWindowViewController.h"

namespace {

// Locks the PlayerHouse with one key and one acorn and takes its unlock window through a hand-in,
// a plain close and the end of a lock timer. The fixture writes the two needs into the location
// first; Open() then shows the window through its starter and gives it half a second. A hand-in
// empties ItemsNeeded and raises one LocationUnlocked notice, which the fixture counts in unlocks.
// The other two ways out leave both entries in place and raise none.
constexpr const char* kHouseKey = "Items.Keys.BrassKey";
constexpr const char* kHouseAcorn = "Items.Others.Acorn";

class UnlockPlayerHouseWindowTest : public qmtest::LaunchWorld {
protected:
    UnlockPlayerHouseWindowTest() {
        UseRealWindows();
        GameController::Instance();
        AchievementsController::Instance().Reset();
        // The comparison adds 1 or 0. The callback holds this, so it is removed in the destructor.
        notified_ = GameController::Instance()->OnNotify.Add(
            [this](const engine::serial::Any&, GameEventType e) { unlocks += e == GameEventType::LocationUnlocked; });
        house = Location("PlayerHouse");
        house->LocationData()->ItemsNeeded = {std::make_shared<InventoryModel::Item>(kHouseKey, 1),
                                              std::make_shared<InventoryModel::Item>(kHouseAcorn, 1)};
    }
    ~UnlockPlayerHouseWindowTest() override {
        GameController::Instance()->OnNotify.Remove(notified_);
        AchievementsController::Instance().Reset();
    }
    void Give(const std::string& item, int count) {
        PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(item), count, false);
    }
    UnlockPlayerHouseWindowViewController* Open() {
        window = UnlockPlayerHouseWindowStarter::Show(nullptr, house);
        Frames(30);
        return window.Get();
    }
    // A closed window may be destroyed or kept hidden, and both count as gone. The reference is
    // tested first, so a destroyed window is not asked for its state.
    bool Gone() { return !window || window->State() == ViewController::WindowState::Hidden; }

    std::shared_ptr<LocationModel> house;
    engine::Ref<UnlockPlayerHouseWindowViewController> window;
    int unlocks = 0;

private:
    engine::Connection notified_{};
};

TEST_F(UnlockPlayerHouseWindowTest, AMissingItemIsPointedAtAndTheKeysAreHandedInOnce) {
    // The acorn is still missing, so the attention belongs to the second cell and the press must
    // leave the lock and both needs alone.
    Give(kHouseKey, 1);
    auto* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Model, house);
    auto* panel = w->requirementsPanel.Get(w);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->ItemPanels.size(), 2u);
    EXPECT_FALSE(w->timerLabel.Get(w)->transform()->parent()->gameObject()->activeSelf()) << "no lock timer";
    w->OnBuyAllClick();
    EXPECT_EQ(panel->ItemPanels[1]->attentions, 1);
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(house->LocationData()->ItemsNeeded.size(), 2u);

    Give(kHouseAcorn, 1);
    // Sent after the acorn was given, so that the window takes the new count into account before
    // the button is pressed.
    w->BuyItem(nullptr);
    w->OnBuyAllClick();
    // Pressed again in the same frame: the items are already taken, so neither the notice nor the
    // achievement may be counted twice.
    w->OnBuyAllClick();
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(AchievementsController::Instance().Counter("LocationUnlocked"), 1);
    EXPECT_TRUE(house->LocationData()->ItemsNeeded.empty());
    // One held and one needed: the entry disappears altogether instead of staying with a count of
    // 0.
    EXPECT_FALSE(PlayerController::Instance()->Inventory()->GetInventoryItem(kHouseKey));
    Frames(60);
    EXPECT_TRUE(Gone()) << "the window closes after the hand-in";
}

TEST_F(UnlockPlayerHouseWindowTest, ClosingOrTheLockTimersEndLeavesTheLock) {
    auto* w = Open();
    ASSERT_TRUE(w);
    // Kept as a reference because the pad may be destroyed along with the window. The check after
    // closing therefore accepts an empty reference as well as a hidden pad.
    engine::Ref<ViewController> pad = w->ResourcesPad;
    ASSERT_TRUE(pad) << "the coin and crystal pad comes with the window";
    EXPECT_EQ(pad->State(), ViewController::WindowState::Visible);
    w->Close();
    Frames(60);
    EXPECT_TRUE(Gone());
    EXPECT_TRUE(!pad || pad->State() == ViewController::WindowState::Hidden) << "and goes with it";
    EXPECT_EQ(house->LocationData()->ItemsNeeded.size(), 2u) << "closed without the items: still locked";

    auto timer = std::make_shared<Timer>(house->LockTimerName(), 2.f);
    // Linked before the window opens again, so the window finds the timer and shows the label's
    // block, which stayed hidden without one.
    house->AddLinkedTimer(timer->Start());
    w = Open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->lockTimer.timer());
    EXPECT_TRUE(w->timerLabel.Get(w)->transform()->parent()->gameObject()->activeSelf());
    // Shorten counts in milliseconds, so 5000 is more than the whole 2 s timer and leaves no time.
    // The timers' step below then ends it.
    w->lockTimer.timer()->Shorten(5000);
    Frames(1);
    BaseGameController::Instance()->OnUpdate();
    Frames(60);
    EXPECT_TRUE(Gone()) << "the lock timer's end closes the window";
    EXPECT_EQ(unlocks, 0) << "without unlocking";
    EXPECT_EQ(house->LocationData()->ItemsNeeded.size(), 2u);
}

}  // namespace
