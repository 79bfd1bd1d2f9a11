/*
 * Keeps the monster model for spawning; a null model gives an empty label.
 */
#include "ho/cheats/NPCListItem.h"

QM_COMPONENT(NPCListItem, "NPCListItem");

void NPCListItem::Init(std::shared_ptr<DataNode> model) {
    npc = std::move(model);
    Show(npc ? npc->Name() : std::string());
}
