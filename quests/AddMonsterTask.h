#pragma once
// Places a monster of the kind at NPCPath on the town map; the map's monsters are not built yet, so it only
// names the kind (for the monster history).
#include <string>

#include "IQuestTask.h"

class AddMonsterTask : public IQuestTask {
public:
    std::string NPCPath;
    std::string Name;

    bool ContainsText(const std::string& text) const override {
        return Mentions(NPCPath, text) || Mentions(Name, text);
    }
    std::shared_ptr<IQuestTask> Clone() const override { return std::make_shared<AddMonsterTask>(*this); }
    std::string ClassName() const override { return "AddMonsterTask"; }

    static void Describe(engine::Schema<AddMonsterTask>& s) {
        s.Base<IQuestTask>().Field("NPCPath", &AddMonsterTask::NPCPath).Field("Name", &AddMonsterTask::Name);
    }
};

QM_SERIALIZABLE(AddMonsterTask, "AddMonsterTask, Quillmere");
