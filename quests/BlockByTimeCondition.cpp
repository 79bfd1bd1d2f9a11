/*
 * Judges a quest's time gate from two dates and three day counts. Init parses the date strings
 * first, because CheckComplete reads only the parsed values; AppTimesChanged then repeats the
 * judgement with fresh counts from PlayerHooks. The date window is tested before the days, which
 * are left to GetDiffToComplete.
 */
#include "BlockByTimeCondition.h"

#include "core/timers/Timer.h"
#include "platform/base/InvariantDate.h"
#include "platform/base/Log.h"
#include "quests/QuestModel.h"
#include "quests/QuestTaskHooks.h"

// Each output is the days needed minus the days passed, so zero or less means enough. DaysPlaying
// 5 with 3 played gives 2, unmet; with 7 played it gives -2, met. A requirement of 0 still fills
// its output, but does not affect the result.
bool BlockByTimeCondition::GetDiffToComplete(const PlayingDays& days, int& daysAbsence, int& daysPlaying,
                                             int& daysSinceFirstStart) const {
    daysAbsence = DaysAbsence - days.absence;
    daysPlaying = DaysPlaying - days.playing;
    daysSinceFirstStart = DaysSinceFirstStartNeeded - days.sinceFirstStart;
    return (DaysAbsence == 0 || daysAbsence <= 0) && (DaysPlaying == 0 || daysPlaying <= 0) &&
           (DaysSinceFirstStartNeeded == 0 || daysSinceFirstStart <= 0);
}

// Empty text gives 0 silently and unreadable text gives 0 with a log line; either way that side of
// the window sets no limit.
std::int64_t BlockByTimeCondition::ParseDate(const std::string& text) const {
    if (text.empty()) return 0;
    if (const auto ms = engine::ParseInvariantDateTime(text)) return *ms;
    engine::Debug::LogError("BlockByTimeCondition of " + (host ? host->Name() : std::string("?")) +
                            ": unreadable date \"" + text + "\"; it is left out");
    return 0;
}

bool BlockByTimeCondition::Init() {
    StartDateDeserialized = ParseDate(StartDate);
    EndDateDeserialized = ParseDate(EndDate);
    // The simulation returns before the clock and the player's days are consulted.
    if (QuestTaskHooks::Simulation()) {
        Completed = true;
        return true;
    }
    CheckComplete(PlayerHooks::playingDays());
    return Completed;
}

void BlockByTimeCondition::CheckComplete(const PlayingDays& days) {
    // Equal dates (also none at all) mean no window. A lone start date opens the window for good: an end
    // left at the minimum date would otherwise close it before it opened.
    if (StartDateDeserialized != EndDateDeserialized) {
        // Both ends belong to the window: with start 1000 and end 2000, the times 1000 and 2000
        // are inside, 999 and 2001 outside.
        const std::int64_t now = Timer::CurSystemTime();
        const bool beforeStart = StartDateDeserialized != 0 && now < StartDateDeserialized;
        const bool afterEnd = EndDateDeserialized != 0 && now > EndDateDeserialized;
        if (beforeStart || afterEnd) {
            Completed = false;
            return;
        }
    }
    int a = 0, p = 0, s = 0;
    Completed = GetDiffToComplete(days, a, p, s);
}

bool BlockByTimeCondition::OnNotify(const engine::serial::Any&, GameEventType etype) {
    // This can also turn a met condition back to unmet, for example once the end date has passed.
    if (etype == GameEventType::AppTimesChanged) CheckComplete(PlayerHooks::playingDays());
    return Completed;
}

std::shared_ptr<BasicQuestCondition> BlockByTimeCondition::Clone() const {
    auto clone = std::make_shared<BlockByTimeCondition>();
    clone->DaysAbsence = DaysAbsence;
    clone->DaysPlaying = DaysPlaying;
    clone->DaysSinceFirstStartNeeded = DaysSinceFirstStartNeeded;
    clone->StartDate = StartDate;
    clone->EndDate = EndDate;
    // With the parsed dates copied, CheckComplete works on the clone before its own Init.
    clone->StartDateDeserialized = StartDateDeserialized;
    clone->EndDateDeserialized = EndDateDeserialized;
    return InitClone(clone);
}

QM_SERIALIZABLE(BlockByTimeCondition, "BlockByTimeCondition, Quillmere");

void BlockByTimeCondition::Describe(engine::Schema<BlockByTimeCondition>& s) {
    // The parsed dates are not listed, since Init rebuilds them from the strings. The data key
    // DaysSinceFirstStart differs from its member's name.
    s.Base<BasicQuestCondition>()
        .Field("DaysAbsence", &BlockByTimeCondition::DaysAbsence)
        .Field("DaysPlaying", &BlockByTimeCondition::DaysPlaying)
        .Field("StartDate", &BlockByTimeCondition::StartDate)
        .Field("EndDate", &BlockByTimeCondition::EndDate)
        .Field("DaysSinceFirstStart", &BlockByTimeCondition::DaysSinceFirstStartNeeded);
}
