#pragma once
// Tasks that replay progress: ResetQuestStateTask lets a finished quest (and its children) be played again;
// ResetCollectionCountersTask forgets how often a collection was completed, so its needs start again.
#include <memory>
#include <string>

#include "quests/IQuestTask.h"

class ResetQuestStateTask : public IQuestTask {
public:
    std::string TargetQuestName;  // a quest's node name
    bool IncludeChildrens = false;

    // False when no quest record has the name; a quest still in progress is left as it is.
    bool Execute() override;
    bool ContainsText(const std::string& text) const override { return Mentions(TargetQuestName, text); }
    std::shared_ptr<IQuestTask> Clone() const override { return std::make_shared<ResetQuestStateTask>(*this); }
    std::string ClassName() const override { return "ResetQuestStateTask"; }

    static void Describe(engine::Schema<ResetQuestStateTask>& s);
};

class ResetCollectionCountersTask : public IQuestTask {
public:
    std::string CollectionPath;

    void LinkWithHost(QuestModel* quest) override { host = quest; }
    // False when there is no such collection.
    bool Execute() override;
    bool ContainsText(const std::string& text) const override { return Mentions(CollectionPath, text); }
    std::shared_ptr<IQuestTask> Clone() const override;
    std::string ClassName() const override { return "ResetCollectionCountersTask"; }

    static void Describe(engine::Schema<ResetCollectionCountersTask>& s);

private:
    QuestModel* host = nullptr;  // the definition holding it; not data, never cloned
};
