#pragma once
// Met when a monster of the kind at NPCPath is defeated; the town's monsters are not built yet, so it
// only names the kind (for the histories).
#include <string>

#include "BasicQuestCondition.h"

class KillMonsterCondition : public BasicQuestCondition {
public:
    std::string NPCPath;
    static void Describe(engine::Schema<KillMonsterCondition>& s) {
        s.Base<BasicQuestCondition>().Field("NPCPath", &KillMonsterCondition::NPCPath);
    }
};

QM_SERIALIZABLE(KillMonsterCondition, "KillMonsterCondition, Quillmere");
