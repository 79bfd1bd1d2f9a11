// The player controller's energy refill: one named timer "Energy" linked to the profile counts one recovery
// period at a time; the saved start time tells how much came back while the game was closed.
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/timers/BaseGameController.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

namespace {
// Halves to the even neighbour, kept inside the int range.
int EnergyRoundEven(double v) {
    if (!std::isfinite(v)) return v > 0 ? INT_MAX : 0;
    return static_cast<int>(std::clamp(std::nearbyint(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
}  // namespace

// Returns 0 when the settings are missing or the product is not a finite positive number; callers
// take 0 to mean no refill. The error is logged once per controller, because energy changes ask
// for the period again and again.
float PlayerController::EnergyRecoveryPeriod() {
    const auto settings = playerInfo->Settings();
    const float base = settings ? settings->EnergyRecoveryTime() : 0.f;
    const float period = base * modifiers->EnergyRecoverTime;
    if (std::isfinite(period) && period > 0.f) return period;
    if (!periodErrorLogged_) {
        periodErrorLogged_ = true;
        engine::Debug::LogError(PlayerSettingsModel::Path + ".energyRecoveryTime " + std::to_string(base) +
                                " times the modifiers' EnergyRecoverTime " +
                                std::to_string(modifiers->EnergyRecoverTime) +
                                " gives no usable recovery period; energy does not refill");
    }
    return 0.f;
}

// Unforced, the fill stops at the maximum but energy already above it is not lowered: with a
// maximum of 50, 48 plus 5 gives 50 and 60 stays 60. Forced, the maximum is ignored.
void PlayerController::IncrementEnergy(int increment, bool force, ResourceAnalytics::ItemType) {
    const int energy = playerInfo->Energy();
    if (force) {
        playerInfo->SetEnergy(AddSaturated(energy, increment, EnergyResource));
        return;
    }
    const int max = playerInfo->GetCurrentMaxEnergy();
    if (energy >= max) return;
    playerInfo->SetEnergy(std::min(AddSaturated(energy, increment, EnergyResource), max));
}

void PlayerController::StartEnergyTimer(float delta) {
    // The start time is saved before the timer exists, because a countdown that is over at once
    // runs its finish handler inside CreateEnergyTimer, and that handler measures from this time.
    playerInfo->PreviousEnergyTimerStartTime = Timer::CurSystemTime();
    playerInfo->EnergyTimerPermanentlyDisabled = false;
    CreateEnergyTimer(delta);
}

void PlayerController::CreateEnergyTimer(float duration) {
    StopEnergyTimer();
    auto timer = std::make_shared<Timer>(EnergyTimerName, duration);
    timer->SetTickInterval(1000);
    // Set before the start: a countdown that is over at once finishes inside Start, and its handler may
    // already have made the next timer.
    energyTimer = timer;
    LinkTimerEvents();
    if (const auto link = timer->Start()) {
        if (!playerInfo->GetLinkedTimer(EnergyTimerName)) playerInfo->AddLinkedTimer(link);
    } else if (energyTimer == timer) {
        // Refused (the name is taken) or over at once without a successor.
        energyTimer = nullptr;
    }
    OnEnergyTimerCreated.Raise();
}

void PlayerController::StopEnergyTimer() {
    // The move empties the member before Stop runs, and the handlers are off by then, so stopping
    // cannot run the finish handler and grant energy.
    if (auto timer = std::move(energyTimer)) {
        UnlinkTimerEvents(*timer);
        // A timer whose finish handler is running is only let go, not stopped from within its own
        // event.
        if (timer.get() != finishingTimer_) timer->Stop(false);
    }
    energyTimer = nullptr;
    OnEnergyTimerFinished.Raise();
}

void PlayerController::StopEnergyTimerPermanently() {
    StopEnergyTimer();
    playerInfo->EnergyTimerPermanentlyDisabled = true;
}

void PlayerController::LinkTimerEvents() {
    if (!energyTimer) return;
    energyTimer->OnTimerFinished.Add(this, &PlayerController::energyTimer_OnTimerFinished);
    energyTimer->OnTick.Add(this, &PlayerController::energyTimer_OnTick);
}

void PlayerController::UnlinkTimerEvents(Timer& timer) {
    timer.OnTimerFinished.Remove(this, &PlayerController::energyTimer_OnTimerFinished);
    timer.OnTick.Remove(this, &PlayerController::energyTimer_OnTick);
}

void PlayerController::energyTimer_OnTick(Timer* t) { OnEnergyTimerTick.Raise(t); }

void PlayerController::energyTimer_OnTimerFinished(Timer* t) {
    Timer* const outer = finishingTimer_;
    // Marks the timer for StopEnergyTimer, which the increment below can lead to. The previous
    // mark is put back, since a countdown that ends inside Start can nest these calls.
    finishingTimer_ = t;
    OnEnergyTimerFinished.Raise();
    int regained = 0;
    float delta = 0.f;
    CalcFinishedEnergyTimerParameters(regained, delta);
    IncrementEnergy(regained, false);
    // Only this timer is cleared: a successor made during the increment stays, and the test below
    // then starts no other.
    if (energyTimer.get() == t) energyTimer = nullptr;
    finishingTimer_ = outer;
    if (!energyTimer && delta > 0.f && playerInfo->Energy() < playerInfo->GetCurrentMaxEnergy())
        StartEnergyTimer(delta);
}

void PlayerController::playerInfo_OnEnergyChanged() {
    if (playerInfo->EnergyTimerPermanentlyDisabled) return;
    const bool below = playerInfo->Energy() < playerInfo->GetCurrentMaxEnergy();
    if (below && !energyTimer) {
        const float period = EnergyRecoveryPeriod();
        if (period > 0.f) StartEnergyTimer(period);
    } else if (!below && energyTimer) {
        StopEnergyTimer();
    }
}

bool PlayerController::CheckLongInactiveEnergyRecover(int& energyRecovered, float& delta) {
    if (!PlayerHooks::needToRestoreAllEnergy || !PlayerHooks::needToRestoreAllEnergy()) return false;
    energyRecovered = playerInfo->GetCurrentMaxEnergy();
    delta = 0.f;
    if (PlayerHooks::clearRestoreAllEnergyFlag) PlayerHooks::clearRestoreAllEnergyFlag();
    return true;
}

void PlayerController::CalcFinishedEnergyTimerParameters(int& energyRecovered, float& delta) {
    energyRecovered = 0;
    const float period = EnergyRecoveryPeriod();
    delta = period;
    // Without a saved start nothing is regained and delta stays a full period; without a usable
    // period delta is 0 and no timer follows.
    if (period <= 0.f || playerInfo->PreviousEnergyTimerStartTime == 0) return;
    const double elapsed =
        static_cast<double>(Timer::CurSystemTime() - playerInfo->PreviousEnergyTimerStartTime) / 1000.0;
    // A clock set back gives nothing back (and takes nothing); the next countdown is a full period.
    if (elapsed < 0) return;
    // Rounding, not truncation, lets a shortened countdown still pay. With a period of 300, 700
    // seconds away give 2.33, so 2 energy, a rest of 100 and a countdown of 200; when that ends,
    // 200 / 300 rounds to 1. After 800 seconds, 2.67 gives 3, the rest is -100 and the 400 is
    // clamped to 300.
    energyRecovered = EnergyRoundEven(elapsed / period);
    const double rest = elapsed - static_cast<double>(period) * energyRecovered;
    delta = static_cast<float>(std::clamp<double>(EnergyRoundEven(period - rest), 0.0, period));
}

void PlayerController::SetUpEnergy() {
    energyTimer = playerInfo->GetLinkedTimer(EnergyTimerName);
    int regained = 0;
    float delta = 0.f;
    if (CheckLongInactiveEnergyRecover(regained, delta)) {
        IncrementEnergy(regained, false);
        // Full now: a countdown restored with the save has nothing left to count.
        if (energyTimer) StopEnergyTimer();
        return;
    }
    // A countdown restored with the save only needs its handlers back. Its finish handler measures
    // from the saved start, so granting here as well would count the same time twice.
    if (energyTimer) {
        LinkTimerEvents();
        return;
    }
    CalcFinishedEnergyTimerParameters(regained, delta);
    IncrementEnergy(regained, false);
    if (delta > 0.f && playerInfo->Energy() < playerInfo->GetCurrentMaxEnergy()) StartEnergyTimer(delta);
}
