#pragma once
// Holds a quest back until enough days have passed: days of absence, days of play, days since the first
// start (0: that requirement is not used). Hidden quests with one of these open real-money offers after some
// days of play; the notifications ask them how many days are still missing.
#include "BasicQuestCondition.h"
#include "player/PlayerHooks.h"

class BlockByTimeCondition : public BasicQuestCondition, public ITimeGate {
public:
    int DaysAbsence = 0;
    int DaysPlaying = 0;
    int DaysSinceFirstStartNeeded = 0;

    bool Execute() override;
    std::string ClassName() const override { return "BlockByTimeCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override {
        auto clone = std::make_shared<BlockByTimeCondition>();
        clone->DaysAbsence = DaysAbsence;
        clone->DaysPlaying = DaysPlaying;
        clone->DaysSinceFirstStartNeeded = DaysSinceFirstStartNeeded;
        return InitClone(clone);
    }
    // It has no text line.
    void CreateLocalization(const std::string&, int) override {}
    void RemoveLocalization() override {}
    void OnQuestNameChanged(const std::string&, const std::string&, int) override {}
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    int DaysSinceFirstStart() const override { return DaysSinceFirstStartNeeded; }
    bool GetDiffToComplete(const PlayingDays& days, int& daysAbsence, int& daysPlaying,
                           int& daysSinceFirstStart) const override;

    static void Describe(engine::Schema<BlockByTimeCondition>& s) {
        s.Base<BasicQuestCondition>()
            .Field("DaysAbsence", &BlockByTimeCondition::DaysAbsence)
            .Field("DaysPlaying", &BlockByTimeCondition::DaysPlaying)
            .Field("DaysSinceFirstStart", &BlockByTimeCondition::DaysSinceFirstStartNeeded);
    }
};

QM_SERIALIZABLE(BlockByTimeCondition, "BlockByTimeCondition, Quillmere");
