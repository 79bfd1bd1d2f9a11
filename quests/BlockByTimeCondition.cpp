#include "BlockByTimeCondition.h"

bool BlockByTimeCondition::GetDiffToComplete(const PlayingDays& days, int& daysAbsence, int& daysPlaying,
                                             int& daysSinceFirstStart) const {
    daysAbsence = DaysAbsence - days.absence;
    daysPlaying = DaysPlaying - days.playing;
    daysSinceFirstStart = DaysSinceFirstStartNeeded - days.sinceFirstStart;
    return (DaysAbsence == 0 || daysAbsence <= 0) && (DaysPlaying == 0 || daysPlaying <= 0) &&
           (DaysSinceFirstStartNeeded == 0 || daysSinceFirstStart <= 0);
}

bool BlockByTimeCondition::Execute() {
    int a = 0, p = 0, s = 0;
    return GetDiffToComplete(PlayerHooks::playingDays(), a, p, s);
}

bool BlockByTimeCondition::OnNotify(const engine::serial::Any&, GameEventType etype) {
    return etype == GameEventType::AppTimesChanged && Execute();
}
