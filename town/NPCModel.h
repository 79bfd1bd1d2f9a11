#pragma once
// A monster of the town: a node of the group "NPC.Enemies".
#include <string>

#include "core/state/DataNode.h"

class NPCModel : public DataNode {
public:
    static inline const std::string EnemiesGroupPath = "NPC.Enemies";

    std::string NameID;  // localisation id of its name

    static void Describe(engine::Schema<NPCModel>& s) { s.Base<DataNode>().Field("NameID", &NPCModel::NameID); }
};

QM_SERIALIZABLE(NPCModel, "NPCModel, Quillmere");
