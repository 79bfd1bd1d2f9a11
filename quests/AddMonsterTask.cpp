/*
 * Asks the town, through hooks that may be unset, to make or remove monsters. Execute and Simulate
 * both end in CreateMonster, whose callback lets AddItems edit the new monster's two reward lists
 * in place. Simulate does not look for a living match first, as Execute does.
 */
#include "quests/AddMonsterTask.h"

#include <algorithm>

#include "quests/QuestTaskHooks.h"

namespace {
// A null entry stays null, so positions and length match the source.
std::vector<AddMonsterTask::ItemPtr> DeepCopy(const std::vector<AddMonsterTask::ItemPtr>& items) {
    std::vector<AddMonsterTask::ItemPtr> copy;
    for (const auto& e : items) copy.push_back(e ? e->CloneItem() : nullptr);
    return copy;
}

// Matches by ItemName and replaces instead of adding: a reward of count 2 met by an entry of count
// 5 becomes 5. Null entries on either side are skipped.
void Merge(const std::vector<AddMonsterTask::ItemPtr>& from, std::vector<AddMonsterTask::ItemPtr>& into) {
    for (const auto& e : from) {
        if (!e) continue;
        const auto it = std::ranges::find_if(into, [&](const auto& r) { return r && r->ItemName == e->ItemName; });
        if (it == into.end()) {
            into.push_back(e->CloneItem());
        } else {
            (*it)->Count = e->Count;
            (*it)->Percentage = e->Percentage;
        }
    }
}
}  // namespace

std::shared_ptr<IQuestTask> AddMonsterTask::Clone() const {
    auto clone = std::make_shared<AddMonsterTask>(*this);
    // The copy constructor copied only the pointers; without these two lines, editing an item of
    // the clone would change this task too.
    clone->itemsToAdd = DeepCopy(itemsToAdd);
    clone->additionalItemsToAdd = DeepCopy(additionalItemsToAdd);
    return clone;
}

bool AddMonsterTask::Execute() {
    // A living monster of the kind (and name) is the one asked for: a replay must not add a second.
    if (QuestTaskHooks::hasLivingMonster && QuestTaskHooks::hasLivingMonster(NPCPath, Name)) return true;
    CreateMonster();
    return true;
}

bool AddMonsterTask::Simulate(SimulationContext&) {
    // Links the models before CreateMonster, because AddItems passes on copies of these entries.
    for (const auto* list : {&itemsToAdd, &additionalItemsToAdd})
        for (const auto& e : *list)
            if (e) e->SetLinkedModel(ModelAt(e->ItemName));
    CreateMonster();
    return true;
}

void AddMonsterTask::CreateMonster() {
    // An unset hook and a hook that reports failure end alike, in the log line. The callback
    // captures this task, so it may only run while the task lives.
    const bool made = QuestTaskHooks::createMonster &&
                      QuestTaskHooks::createMonster(
                          NPCPath, Name, [this](auto& rewards, auto& additional) { AddItems(rewards, additional); });
    if (!made) LogMissing("monster kind " + NPCPath);
}

void AddMonsterTask::AddItems(std::vector<ItemPtr>& itemsReward, std::vector<ItemPtr>& additionalItemsReward) const {
    Merge(itemsToAdd, itemsReward);
    Merge(additionalItemsToAdd, additionalItemsReward);
}

bool RemoveMonsterTask::Execute() {
    if (QuestTaskHooks::removeMonsters)
        QuestTaskHooks::removeMonsters(Name, QuestTaskHooks::Simulation());
    else
        LogMissing("town map for monsters named " + Name);
    return true;
}

QM_SERIALIZABLE(AddMonsterTask, "AddMonsterTask, Quillmere");
QM_SERIALIZABLE(RemoveMonsterTask, "RemoveMonsterTask, Quillmere");

void AddMonsterTask::Describe(engine::Schema<AddMonsterTask>& s) {
    s.Base<IQuestTask>()
        .Field("NPCPath", &AddMonsterTask::NPCPath)
        .Field("Name", &AddMonsterTask::Name)
        .Field("itemsToAdd", &AddMonsterTask::itemsToAdd)
        .Field("additionalItemsToAdd", &AddMonsterTask::additionalItemsToAdd);
}

void RemoveMonsterTask::Describe(engine::Schema<RemoveMonsterTask>& s) {
    s.Base<IQuestTask>().Field("Name", &RemoveMonsterTask::Name);
}
