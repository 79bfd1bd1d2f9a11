#include "town/npc/NPCGeneratorSettingsModel.h"

QM_SERIALIZABLE(NPCGeneratorSettingsModel::MonsterLevel, "NPCGeneratorSettingsModel+MonsterLevel, Quillmere");
QM_SERIALIZABLE(NPCGeneratorSettingsModel, "NPCGeneratorSettingsModel, Quillmere");
