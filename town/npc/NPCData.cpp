/*
 * Names the fields of the monster records for the serializer and ties the three classes to their
 * type names. The cached model_ of a state is not among the fields, so a state that was read back
 * finds its kind again from NPCPath on the first Model() call. Reward entries need NPCData::Init()
 * after a read.
 */
#include "town/npc/NPCData.h"

QM_SERIALIZABLE(NPCData::DropData, "NPCData+DropData, Quillmere");
QM_SERIALIZABLE(NPCData::NPCState, "NPCData+NPCState, Quillmere");
QM_SERIALIZABLE(NPCData, "NPCData, Quillmere");

void NPCData::DropData::Describe(engine::Schema<DropData>& s) {
    s.Field("Type", &DropData::Type).Field("Count", &DropData::Count);
}

void NPCData::NPCState::Describe(engine::Schema<NPCState>& s) {
    s.Field("NPCPath", &NPCState::NPCPath)
        .Field("NPCName", &NPCState::NPCName)
        .Field("ID", &NPCState::ID)
        .Field("IsRespawned", &NPCState::IsRespawned)
        .Field("MonsterState", &NPCState::MonsterState)
        .Field("LifeTimerLink", &NPCState::LifeTimerLink)
        .Field("DropList", &NPCState::DropList)
        .Field("ItemsReward", &NPCState::ItemsReward)
        .Field("AdditionalItemsReward", &NPCState::AdditionalItemsReward)
        .Field("position", &NPCState::position);
}

void NPCData::Describe(engine::Schema<NPCData>& s) {
    s.Field("NPCList", &NPCData::NPCList).Field("KillsCounts", &NPCData::KillsCounts);
}
