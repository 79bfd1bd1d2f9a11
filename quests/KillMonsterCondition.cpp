/*
 * Measures kills by a counter that Register puts into the monster kind's kill record. The methods
 * here create, read and erase that counter but do not raise it; a kill event only prompts a new
 * comparison with Count.
 */
#include "quests/KillMonsterCondition.h"

#include "core/state/DataNode.h"
#include "quests/QuestModel.h"
#include "quests/QuestTaskHooks.h"
#include "quests/conditions/TownConditionHooks.h"

std::string KillMonsterCondition::CounterName() const { return host ? host->Name() : std::string(); }

void KillMonsterCondition::Register() {
    const auto record = TownConditionHooks::killRecord(NPCPath);
    // Inserted only when absent, so a repeated call keeps the kills already counted.
    if (record && !record->CustomCounters.Find(CounterName()))
        record->CustomCounters.insert_or_assign(CounterName(), 0);
}

int KillMonsterCondition::CheckMonsterStat() {
    auto record = TownConditionHooks::killRecord(NPCPath);
    if (record && !record->CustomCounters.Find(CounterName())) Register();
    const int* counter = record ? record->CustomCounters.Find(CounterName()) : nullptr;
    const int done = counter ? *counter : 0;
    Completed = done >= Count;
    // With Count 5, 2 kills return 3 and 7 kills return -2; Init uses the number as the target for
    // living monsters.
    return Count - done;
}

int KillMonsterCondition::KillsDone() const {
    const auto record = TownConditionHooks::killRecord(NPCPath);
    if (!record) return 0;
    const int* counter = record->CustomCounters.Find(CounterName());
    // Without the quest's counter this falls back to Relative, while CheckMonsterStat would add
    // the counter and start from 0.
    return counter ? *counter : record->Relative;
}

bool KillMonsterCondition::Init() {
    BasicQuestCondition::Init();
    const int missing = CheckMonsterStat();
    // Completed was just set by CheckMonsterStat, so that call has to come first. With 3 kills
    // missing and 1 monster alive, 2 are created.
    if (!Completed && !QuestTaskHooks::Simulation()) {
        // The map offers at least as many of these monsters as kills are missing; none is ever removed.
        for (int alive = TownConditionHooks::aliveMonsters(NPCPath); alive < missing; ++alive)
            if (!TownConditionHooks::createMonster(NPCPath)) break;
    }
    return Completed;
}

bool KillMonsterCondition::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (etype == GameEventType::MonsterKilled)
        if (const auto model = source.As<DataNode>(); model && model->GetFullPath() == NPCPath) CheckMonsterStat();
    return Completed;
}

void KillMonsterCondition::OnQuestCompleted(bool) {
    // A replayed quest counts again from 0.
    if (const auto record = TownConditionHooks::killRecord(NPCPath)) record->CustomCounters.erase(CounterName());
}

QM_SERIALIZABLE(KillMonsterCondition, "KillMonsterCondition, Quillmere");

void KillMonsterCondition::Describe(engine::Schema<KillMonsterCondition>& s) {
    s.Base<BasicQuestCondition>()
        .Field("NPCPath", &KillMonsterCondition::NPCPath)
        .Field("Count", &KillMonsterCondition::Count);
}
