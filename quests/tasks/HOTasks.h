#pragma once
// Tasks on a location's hidden-object play: ResetHOStatsTask starts the location's relative completion count
// again and drops the host quest's own counter; ResetHOModeTask ends the current play mode's life; SetHOModeTask
// gives the location a mode (an empty one: every play draws a new mode).
#include <memory>
#include <string>

#include "ho/SceneAndGUIModifier.h"
#include "quests/IQuestTask.h"

class ResetHOStatsTask : public IQuestTask {
public:
    std::string LocationPath;  // "Locations." + the location's node name

    void LinkWithHost(QuestModel* quest) override { host = quest; }
    bool Execute() override;
    bool ContainsText(const std::string& text) const override { return Mentions(LocationPath, text); }
    std::shared_ptr<IQuestTask> Clone() const override;
    std::string ClassName() const override { return "ResetHOStatsTask"; }

    static void Describe(engine::Schema<ResetHOStatsTask>& s);

protected:
    QuestModel* host = nullptr;  // the definition holding it; not data, never cloned
};

class ResetHOModeTask : public ResetHOStatsTask {
public:
    // False when the location or its play record is missing.
    bool Execute() override;
    std::shared_ptr<IQuestTask> Clone() const override;
    std::string ClassName() const override { return "ResetHOModeTask"; }

    static void Describe(engine::Schema<ResetHOModeTask>& s);
};

class SetHOModeTask : public IQuestTask {
public:
    std::string LocationPath;
    std::shared_ptr<SceneAndGUIModifier> HOMode = std::make_shared<SceneAndGUIModifier>();  // empty: draw anew
    int ModeLifeTime = 1;                                                                   // plays the mode lives
    int InActiveObjectsInScene = -1;                                                        // -1: the settings' value

    // False when the location is missing.
    bool Execute() override;
    bool ContainsText(const std::string& text) const override { return Mentions(LocationPath, text); }
    std::shared_ptr<IQuestTask> Clone() const override;
    std::string ClassName() const override { return "SetHOModeTask"; }

    static void Describe(engine::Schema<SetHOModeTask>& s);
};
