#pragma once
// A quest task that sets how a location plays mahjong for its next plays: the layout, night or day, and how
// many won plays that lasts. The launcher counts the life time down on each win and, at 0, gives the record
// back its layout drawn by mastery (the night flag stays until another task changes it).
#include <memory>
#include <string>

#include "quests/IQuestTask.h"

class SetMahjongModeTask : public IQuestTask {
public:
    std::string LocationPath;  // "Locations." + the location's node name
    int ModeLifeTime = 1;      // won plays the mode lasts
    std::string Layout;        // a layout resource name, or "Random, using master levels"
    bool IsMahjongNightMode = false;

    // False, changing nothing, when the path names no location; the location's record is made when missing.
    bool Execute() override;
    bool Simulate(SimulationContext&) override { return Execute(); }
    bool ContainsText(const std::string& text) const override { return Mentions(LocationPath, text); }
    std::shared_ptr<IQuestTask> Clone() const override { return std::make_shared<SetMahjongModeTask>(*this); }
    std::string ClassName() const override { return "SetMahjongModeTask"; }

    static void Describe(engine::Schema<SetMahjongModeTask>& s);
};
