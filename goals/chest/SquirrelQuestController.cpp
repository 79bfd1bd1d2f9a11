/*
 * Decides whether the chest event runs now and keeps that decision up to date. Init is the single
 * place that evaluates it: it clears the old state, checks settings, player level and clock, then
 * starts either the timer to the period's end or the one to the next start. Timer finishes and
 * level changes lead back into Init and raise the start or end event after it, so listeners see
 * the new state. Opened chests go into the progress record, and completing them stops the current
 * timer early, which takes the same route.
 */
#include "goals/chest/SquirrelQuestController.h"

#include <algorithm>

#include "core/state/CurrentGameState.h"
#include "core/timers/Timer.h"
#include "ho/HOData.h"
#include "ho/LocationHooks.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "player/drops/DropHooks.h"
#include "town/map/MapController.h"

using GUIModifier = SceneAndGUIModifier::GUIModifier;
using SceneModifier = SceneAndGUIModifier::SceneModifier;

SquirrelQuestController::SquirrelQuestController() { Init(); }

int SquirrelQuestController::ChestCost(const HORedRewardSettings& s, int num) {
    if (num < 0 || num >= static_cast<int>(s.Rewards.size())) return 0;
    const auto& reward = s.Rewards[static_cast<std::size_t>(num)];
    if (!reward || reward->ItemName.empty() || !reward->Model) return 0;
    return std::max(0, reward->Model->Price);
}

// Chests with a cost of 0 are skipped, as they could never be opened. With costs 10, 0 and 25, a
// record of 0 and 2 is complete, while a record of 0 alone is not. If no chest can be opened the
// result is true.
bool SquirrelQuestController::AllChestsReceived(const HORedRewardSettings& s,
                                                const HORedRewardSettings::HORedRewardSettingsData& d) {
    for (int i = 0; i < static_cast<int>(s.Rewards.size()); ++i)
        if (ChestCost(s, i) > 0 &&
            std::find(d.RewardReceived.begin(), d.RewardReceived.end(), i) == d.RewardReceived.end())
            return false;
    return true;
}

void SquirrelQuestController::Init(bool fromTimer) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    settings_ = state ? state->GetModel<HORedRewardSettings>(HORedRewardSettings::Path) : nullptr;
    // Cleared before the checks, so each early return below leaves the event off.
    questActive_ = false;
    // A timer still held here was stopped or has run out already; one that still runs would hold its name.
    for (auto* held : {&currentQuestTimer_, &nextQuestTimer_}) {
        if (*held && !(*held)->IsDestroyed()) (*held)->Stop(false);
        held->reset();
    }
    // Drops an earlier subscription; otherwise repeated calls below the minimum level would pile
    // up handlers.
    StopListeningToLevel();
    if (!settings_) {
        if (state) engine::Debug::LogError("Chest event: no " + HORedRewardSettings::Path + "; the event never runs");
        return;
    }
    std::shared_ptr<PlayerInfoModel> profile;
    try {
        profile = PlayerController::Instance()->PlayerInfo();
    } catch (const PlayerProfileError& e) {
        engine::Debug::LogError(std::string("Chest event: no player profile (") + e.what() + "); the event waits");
        return;
    }
    if (!profile) return;
    if (profile->Level() < settings_->MinLevel) {
        // No timer is started here; the next level change runs Init again.
        ListenToLevel(profile);
        return;
    }

    // A negative value means the clock has not been read yet, so an update is forced before it is
    // compared with the periods.
    if (Timer::CurSystemTimeUTC() < 0) Timer::OnTimersUpdate();
    const std::int64_t now = Timer::CurSystemTimeUTC();
    const auto data = settings_->RedRewardSettingsData();
    if (!data) {
        engine::Debug::LogError("Chest event: no progress record; the event never runs");
        return;
    }
    const auto& s = *settings_;
    // A period is passed over just when the record belongs to it and is complete. If interval 2 is
    // recorded with its chests all opened, the search goes on past it and the next start is
    // awaited; a full record from interval 1 does not block interval 2.
    const auto period = FindPeriod(s.DateTimeIntervals, now, fromTimer,
                                   [&](int i) { return i == data->LastQuestPeriodNum && AllChestsReceived(s, *data); });
    if (period.current >= 0) {
        // Another period's record (also one saved for an interval no longer listed) starts over.
        if (period.current != data->LastQuestPeriodNum) {
            // Number and list change together, because the list holds the chests opened in that
            // one period.
            data->LastQuestPeriodNum = period.current;
            data->RewardReceived.clear();
        }
        questActive_ = true;
        currentQuestTimer_ =
            StartTimer(CurrentTimerName, period.endMs - now, &SquirrelQuestController::OnCurrentTimerFinished);
        AddModeToLocations();
    } else {
        // NeverMs is passed on whole; subtracting now would turn the marker into an ordinary
        // duration. A start at 10000 with now at 4000 waits 6000 ms.
        const std::int64_t wait = period.nextMs == NeverMs ? NeverMs : period.nextMs - now;
        nextQuestTimer_ = StartTimer(NextTimerName, wait, &SquirrelQuestController::OnNextTimerFinished);
        // Saved modes can still carry the mark from a run before a restart, so it is removed even
        // if no event ran in this session.
        RemoveModeFromLocations();
    }
}

std::shared_ptr<Timer> SquirrelQuestController::StartTimer(const std::string& name, std::int64_t durationMs,
                                                           void (SquirrelQuestController::*onFinished)()) {
    auto t = std::make_shared<Timer>(name, durationMs);
    // Nothing is lost by not saving it, since Init works out the duration afresh from the clock.
    t->SetDontSave(true);
    // Disposing the controller stops its timers without their finish, so `this` outlives every call.
    t->OnTimerFinished.Add([this, onFinished](Timer*) { (this->*onFinished)(); });
    if (!t->Start()) engine::Debug::LogError("Chest event: the timer " + name + " did not start");
    return t;
}

void SquirrelQuestController::OnNextTimerFinished() {
    Init(true);
    OnQuestStart.Raise();
}

void SquirrelQuestController::OnCurrentTimerFinished() {
    // Passing true lets a period that begins at this very millisecond count as running, instead of
    // being missed as neither inside nor later.
    Init(true);
    OnQuestEnd.Raise();
}

void SquirrelQuestController::ListenToLevel(const std::shared_ptr<PlayerInfoModel>& profile) {
    levelSource_ = profile;
    levelChanged_ = profile->OnLevelChanged.Add([this] { OnLevelChanged(); });
}

void SquirrelQuestController::StopListeningToLevel() {
    // The profile is held weakly; if it is gone, its event and the handler went with it.
    if (const auto p = levelSource_.lock()) p->OnLevelChanged.Remove(levelChanged_);
    levelSource_.reset();
    levelChanged_ = {};
}

void SquirrelQuestController::OnLevelChanged() {
    // Init subscribes again if the level is still too low, so the start event is raised just when
    // the event really began.
    StopListeningToLevel();
    Init();
    if (questActive_) OnQuestStart.Raise();
}

void SquirrelQuestController::AddModeToLocations() {
    for (const auto& loc : MapController::Instance()->Locations()) {
        if (!loc || loc->GameType != ::GameType::HO) continue;
        const auto data = loc->HOData();
        const auto mode = data ? data->CurrentMode : nullptr;
        if (!mode || mode->Contains(GUIModifier::RedReward)) continue;
        if (mode->Contains(SceneModifier::HOClassicGame) && mode->Contains(GUIModifier::TextMode))
            mode->Add(GUIModifier::RedReward);
    }
}

void SquirrelQuestController::RemoveModeFromLocations() {
    for (const auto& loc : MapController::Instance()->Locations()) {
        if (!loc || loc->GameType != ::GameType::HO) continue;
        const auto data = loc->HOData();
        const auto mode = data ? data->CurrentMode : nullptr;
        // Unlike the adding, this takes the mark from a mode whatever its other modifiers are.
        if (mode && mode->Contains(GUIModifier::RedReward)) mode->Remove(GUIModifier::RedReward);
    }
}

void SquirrelQuestController::AddReceivedReward(int num) {
    const auto data = settings_ ? settings_->RedRewardSettingsData() : nullptr;
    if (!data) return;
    if (num < 0 || num >= static_cast<int>(settings_->Rewards.size()) ||
        std::find(data->RewardReceived.begin(), data->RewardReceived.end(), num) != data->RewardReceived.end()) {
        engine::Debug::LogError("Chest event: chest " + std::to_string(num) + " cannot be recorded again");
        return;
    }
    // Recorded before the completeness check, so that the chest just opened counts towards it.
    data->RewardReceived.push_back(num);
    if (AllChestsReceived(*settings_, *data) && currentQuestTimer_) {
        // The copy keeps the timer alive: Stop(true) runs the finish handler, whose Init resets
        // the member while the timer is still inside its own Stop.
        const auto t = currentQuestTimer_;
        t->Stop(true);
    }
}

void SquirrelQuestController::InternalDispose() {
    OnQuestStart.Clear();
    OnQuestEnd.Clear();
    for (auto* held : {&currentQuestTimer_, &nextQuestTimer_}) {
        // Stopping with false skips the finish handlers, which would otherwise evaluate the period
        // again and start a new timer during disposal.
        if (*held) (*held)->Stop(false);
        held->reset();
    }
    if (PlayerController::IsExists()) StopListeningToLevel();
    DropInstance();
}

namespace {
// Installs the hooks during static initialization. The controller itself is asked for when a hook
// is called, not here.
[[maybe_unused]] const bool squirrelQuestControllerInstalled = [] {
    LocationHooks::squirrelQuestActive = [] { return SquirrelQuestController::Instance()->QuestActive(); };
    DropHooks::squirrelQuestActive = [] { return SquirrelQuestController::Instance()->QuestActive(); };
    return true;
}();
}  // namespace
