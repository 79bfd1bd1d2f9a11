/*
 * Works through the daily bonus calendar one press at a time, returning true while it is on screen
 * so that the caller can hold other work back. Days that offer a video come first, then the reward
 * button, and if neither can be pressed the calendar is closed. Once the days are collected, the
 * received-items window is the one it closes.
 */
#include "DailyBonusAutoplay.h"

#include <string>

#include "HOAutoplay.h"
#include "goals/bonus/DailyBonusWindowController.h"
#include "platform/base/Log.h"
#include "player/windows/BoughtWindowViewController.h"

namespace {
// Frames a press is given to show its effect before it is made again.
constexpr int DailyBonusPressFrames = 30;

std::string Point(engine::Vector2 at) {
    return "(" + std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")";
}
}  // namespace

bool DailyBonusAutoplay::Tick() {
    auto* calendar = HOAutoplay::InTown() ? autoplay::OnScreenWindow<DailyBonusWindowController>() : nullptr;
    if (!calendar) {
        // Forgetting both flags lets a later calendar start afresh. A press made just before the
        // calendar left is still lifted here.
        collected_ = pressed_ = false;
        return finger_.Release();
    }
    if (finger_.Release()) return true;
    // Collected days count just after this player's own press of the reward button.
    if (pressed_ && !collected_ && calendar->CollectedDays() > 0) {
        collected_ = true;
        engine::Debug::Log("Autoplay: daily bonus, collected " + std::to_string(calendar->CollectedDays()) + " days");
    }
    if (collected_) {
        // The received-items window, then the calendar with it.
        auto* bought = autoplay::OnScreenWindow<BoughtWindowViewController>();
        closer_.Tick(bought, bought ? bought->closeButton.Get(bought) : nullptr);
        return true;
    }
    // waited_ grows only while the calendar is fully visible. It returns to zero at a press, so a
    // press without effect is made again 30 counted frames later.
    if (calendar->State() != ViewController::WindowState::Visible || ++waited_ < DailyBonusPressFrames) return true;
    for (auto& d : calendar->Days) {
        auto* cell = d.Get();
        if (!cell || !cell->gameObject()->activeInHierarchy()) continue;
        // While a day waits for its video, no other day and no reward button is pressed.
        if (cell->WaitingForAd()) return true;
        if (cell->State() != DailyBonusDayView::States::Ads) continue;
        engine::Vector2 at;
        if (!autoplay::InterfacePoint(cell->gameObject(), at)) continue;
        engine::Debug::Log("Autoplay: daily bonus, video for day " + std::to_string(cell->Model()->Day) + " at " +
                           Point(at));
        finger_.Press(at);
        waited_ = 0;
        return true;
    }
    engine::Vector2 at;
    auto* button = calendar->GetRewardButton.Get(calendar);
    if (button && button->activeInHierarchy() && autoplay::InterfacePoint(button, at)) {
        engine::Debug::Log("Autoplay: daily bonus, reward button at " + Point(at));
        finger_.Press(at);
        pressed_ = true;
        waited_ = 0;
        return true;
    }
    // Nothing to collect: the close button.
    closer_.Tick(calendar, calendar->closeButton.Get(calendar));
    return true;
}
