#pragma once
// The timed chest event: it runs during the periods of "Settings.HORedRewardSettings" (compared with the
// device's UTC clock) for players from MinLevel on, until every chest of the period is opened. While it
// runs, classic text-mode plays mark one reward in red and their red finds drop the event item; the
// town's timed column shows its pad. One unsaved timer follows the state: "SquirrelCurrentTimer" to the
// period's end while it runs, "SquirrelNextTimer" to the next start while it waits. What survives a
// restart is the progress record (chests opened in the period) and the locations' saved modes.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "core/timers/DateTimeInterval.h"
#include "ho_ui/panels/HORedRewardSettings.h"
#include "platform/base/Event.h"

class Timer;
class PlayerInfoModel;

class SquirrelQuestController : public LogicControllerSingleton<SquirrelQuestController> {
public:
    static inline const std::string CurrentTimerName = "SquirrelCurrentTimer";
    static inline const std::string NextTimerName = "SquirrelNextTimer";
    // The next timer's length when no period starts later: it never ends in practice.
    static constexpr std::int64_t NeverMs = std::numeric_limits<std::int64_t>::max();

    // Makes the controller and evaluates the period.
    SquirrelQuestController();

    engine::Event<> OnQuestStart, OnQuestEnd;

    bool QuestActive() const { return questActive_; }
    void SetQuestActive(bool v) { questActive_ = v; }
    const std::shared_ptr<HORedRewardSettings>& Settings() const { return settings_; }
    // Null unless the event runs (current) or waits for a later period (next).
    const std::shared_ptr<Timer>& CurrentQuestTimer() const { return currentQuestTimer_; }
    const std::shared_ptr<Timer>& NextQuestTimer() const { return nextQuestTimer_; }

    // Evaluates the period from the frame's UTC clock and starts the matching timer. From a timer's finish
    // (`fromTimer`), a period starting exactly now counts as begun.
    void Init(bool fromTimer = false);
    // Gives RedReward to the current classic text modes of the map's hidden-object locations / takes it away.
    void AddModeToLocations();
    void RemoveModeFromLocations();
    // Records chest `num` as opened in this period; the last one ends the event for the period at once.
    // An index out of range or already recorded is refused, logged.
    void AddReceivedReward(int num);

    // ---- the chests
    // The chest's cost in event items (its reward item's Price); 0 for a chest that cannot be opened (no
    // item, or a price below 1), which stays hidden.
    static int ChestCost(const HORedRewardSettings& s, int num);
    // Every openable chest of the settings is in the progress record.
    static bool AllChestsReceived(const HORedRewardSettings& s, const HORedRewardSettings::HORedRewardSettingsData& d);

    // ---- the period search, without side effects
    struct Period {
        int current = -1;               // index into the intervals; -1: none runs now
        std::int64_t endMs = 0;         // the current period's end
        std::int64_t nextMs = NeverMs;  // the earliest later start when none runs
    };
    // `passedOver` tells whether interval i, containing now, was already completed by the player.
    template <typename PassedOver>
    static Period FindPeriod(const std::vector<DateTimeInterval>& intervals, std::int64_t nowMs, bool startIsInside,
                             PassedOver passedOver) {
        Period p;
        for (int i = 0; i < static_cast<int>(intervals.size()); ++i) {
            const auto& iv = intervals[static_cast<std::size_t>(i)];
            const bool inside = iv.IsInside(nowMs) || (startIsInside && iv.Start == nowMs && nowMs < iv.End);
            if (inside) {
                if (passedOver(i)) continue;
                p.current = i;
                p.endMs = iv.End;
                p.nextMs = NeverMs;
                return p;
            }
            if (iv.Start > nowMs && iv.Start < p.nextMs) p.nextMs = iv.Start;
        }
        return p;
    }

protected:
    void InternalDispose() override;

private:
    void OnNextTimerFinished();
    void OnCurrentTimerFinished();
    void OnLevelChanged();
    void ListenToLevel(const std::shared_ptr<PlayerInfoModel>& profile);
    void StopListeningToLevel();
    std::shared_ptr<Timer> StartTimer(const std::string& name, std::int64_t durationMs,
                                      void (SquirrelQuestController::*onFinished)());

    std::shared_ptr<HORedRewardSettings> settings_;
    bool questActive_ = false;
    std::shared_ptr<Timer> currentQuestTimer_, nextQuestTimer_;
    std::weak_ptr<PlayerInfoModel> levelSource_;
    engine::Connection levelChanged_{};
};
