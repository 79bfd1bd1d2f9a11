/*
 * Maps the tuning node and its level rows to their serialized type names and string keys, which is
 * how stored data reaches the members.
 */
#include "town/npc/NPCGeneratorSettingsModel.h"

QM_SERIALIZABLE(NPCGeneratorSettingsModel::MonsterLevel, "NPCGeneratorSettingsModel+MonsterLevel, Quillmere");
QM_SERIALIZABLE(NPCGeneratorSettingsModel, "NPCGeneratorSettingsModel, Quillmere");

// A row is a plain struct without the DataNode base, so it describes just its own keys.
void NPCGeneratorSettingsModel::MonsterLevel::Describe(engine::Schema<MonsterLevel>& s) {
    s.Field("KillsCount", &MonsterLevel::KillsCount)
        .Field("EnergyCoeff", &MonsterLevel::EnergyCoeff)
        .Field("WeaponsCoeff", &MonsterLevel::WeaponsCoeff)
        .Field("ExpCoeff", &MonsterLevel::ExpCoeff)
        .Field("CoinsCoeff", &MonsterLevel::CoinsCoeff);
}

// MonstersLevels must list its rows by rising KillsCount: NPCModel::GetCurLevel stops at the first
// row above the kill total and never looks past it.
void NPCGeneratorSettingsModel::Describe(engine::Schema<NPCGeneratorSettingsModel>& s) {
    s.Base<DataNode>()
        .Field("RandomMonstersCount", &NPCGeneratorSettingsModel::RandomMonstersCount)
        .Field("MaxMonstersCount", &NPCGeneratorSettingsModel::MaxMonstersCount)
        .Field("RandomRespawnDelay", &NPCGeneratorSettingsModel::RandomRespawnDelay)
        .Field("Man01Count", &NPCGeneratorSettingsModel::Man01Count)
        .Field("Man02Count", &NPCGeneratorSettingsModel::Man02Count)
        .Field("Woman01Count", &NPCGeneratorSettingsModel::Woman01Count)
        .Field("Woman02Count", &NPCGeneratorSettingsModel::Woman02Count)
        .Field("MonstersLevels", &NPCGeneratorSettingsModel::MonstersLevels);
}
