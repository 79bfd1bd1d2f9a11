#pragma once
// The daily bonus calendar, group "Bonus", name "DailyBonusWindow": one page of day cells counted in calendar
// days from the first start of the game (curDay 0 on that day, 1 on the next), the reward button while a day
// is collectable, and the close button when the bank opened it. From the start-up the player leaves it by
// collecting (it closes with the received-items window), or by its close button when nothing is collectable.
// A collection records the days and grants them in one call, so that a save holds both or neither.
#include <cstdint>
#include <memory>
#include <vector>

#include "goals/bonus/DailyBonusDayView.h"
#include "goals/bonus/DailyBonusModel.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"

class DailyBonusWindowController : public QMViewController {
public:
    std::shared_ptr<DailyBonusModel> Model;
    std::int64_t firstStartupTime = 0;  // game-clock milliseconds, local; 0: unknown (today counts as the first)
    engine::ui::ObjectRef<engine::GameObject> GetRewardButton, GetRewardButtonRoot, DaysGrid;
    bool fromStart = false;
    std::vector<engine::Ref<DailyBonusDayView>> Days;
    int curDay = 0;

    // Whole local calendar days from the first start's day to `nowMs`'s.
    static int CurrentDay(std::int64_t firstStartMs, std::int64_t nowMs);

    void Init() override;
    void OnBackButton() override;
    // Collects every Current and DoneAds day once, in one received-items window.
    void GetRewardClick();
    // The reward button shows while a cell is collectable.
    void UpdateGetRewardButton();
    // The items the last collection granted (for the caller's log).
    int CollectedDays() const { return collectedDays_; }

    static void Describe(engine::Schema<DailyBonusWindowController>& s);

private:
    bool hooked_ = false;
    bool initialised_ = false;
    int collectedDays_ = 0;
};
