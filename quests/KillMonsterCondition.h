#pragma once
// Met when a monster of the kind at NPCPath is defeated; the town's monsters are not built yet, so it
// only names the kind (for the histories).
#include <string>

#include "BasicQuestCondition.h"
#include "platform/base/Strings.h"

class KillMonsterCondition : public BasicQuestCondition {
public:
    std::string NPCPath;

    std::string GetGUIType() const override { return "KillMonster"; }
    std::string ClassName() const override { return "KillMonsterCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override {
        auto clone = std::make_shared<KillMonsterCondition>();
        clone->NPCPath = NPCPath;
        return InitClone(clone);
    }
    // Also the monster kind's path.
    bool ContainsText(const std::string& text) const override {
        return BasicQuestCondition::ContainsText(text) ||
               engine::str::ToLower(NPCPath).find(engine::str::ToLower(text)) != std::string::npos;
    }

    static void Describe(engine::Schema<KillMonsterCondition>& s) {
        s.Base<BasicQuestCondition>().Field("NPCPath", &KillMonsterCondition::NPCPath);
    }
};

QM_SERIALIZABLE(KillMonsterCondition, "KillMonsterCondition, Quillmere");
