#include "town/npc/NPCData.h"

QM_SERIALIZABLE(NPCData::DropData, "NPCData+DropData, Quillmere");
QM_SERIALIZABLE(NPCData::NPCState, "NPCData+NPCState, Quillmere");
QM_SERIALIZABLE(NPCData, "NPCData, Quillmere");
