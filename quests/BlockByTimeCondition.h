#pragma once
// Holds a quest back to a date window and until enough days have passed: days of absence, days of play,
// days since the first start (0: that requirement is not used). Hidden quests with one of these open
// real-money offers after some days of play; the notifications ask them how many days are still missing.
#include <cstdint>

#include "BasicQuestCondition.h"
#include "player/PlayerHooks.h"

class BlockByTimeCondition : public BasicQuestCondition, public ITimeGate {
public:
    int DaysAbsence = 0;
    int DaysPlaying = 0;
    int DaysSinceFirstStartNeeded = 0;
    std::string StartDate;  // "" or an invariant date, local time: the window opens then
    std::string EndDate;    // "" or an invariant date, local time: the window closes after it
    // Game-clock milliseconds of the parsed dates; 0 (the minimum date) when not given or unreadable.
    std::int64_t StartDateDeserialized = 0;
    std::int64_t EndDateDeserialized = 0;

    // Parses the dates, then judges the gate (always met in the balance simulation).
    bool Init() override;
    bool Execute() override { return Completed; }
    // Completed := inside the date window and every used day requirement met.
    void CheckComplete(const PlayingDays& days);
    std::string ClassName() const override { return "BlockByTimeCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    // It has no text line.
    void CreateLocalization(const std::string&, int) override {}
    void RemoveLocalization() override {}
    void OnQuestNameChanged(const std::string&, const std::string&, int) override {}
    // AppTimesChanged re-judges it from the session statistics.
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    int DaysSinceFirstStart() const override { return DaysSinceFirstStartNeeded; }
    bool GetDiffToComplete(const PlayingDays& days, int& daysAbsence, int& daysPlaying,
                           int& daysSinceFirstStart) const override;

    static void Describe(engine::Schema<BlockByTimeCondition>& s);

private:
    std::int64_t ParseDate(const std::string& text) const;
};
