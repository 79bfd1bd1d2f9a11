#pragma once
// One monster entry of the developer window, labelled with the model's name.
#include <memory>

#include "core/state/DataNode.h"
#include "ho/cheats/CheatListPick.h"

class NPCListItem : public CheatListEntry<NPCListItem> {
public:
    std::shared_ptr<DataNode> npc;  // the monster model

    void Init(std::shared_ptr<DataNode> npc);
};
