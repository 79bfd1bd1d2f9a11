#pragma once
// The player's saved progress through the quests ("StorylineData" of the generic data): one record per
// quest of the quest data, in the order in which they can become available, the root first.
#include <memory>
#include <string>
#include <vector>

#include "QuestModel.h"

class QuestsStorage;

class StorylineData {
public:
    static inline const std::string DataTypeName = "StorylineData";

    bool LocationsPrepared = false;
    int PrevQuestsCount = -1;
    std::string CurQuest;
    std::vector<std::shared_ptr<QuestModel::QuestData>> StorylineProgress;
    // Saved records of quests that the quest data lacks or cannot read, or that no longer lead back to the
    // root: the player's progress, kept as saved and out of play, taken back once their quest reads again.
    std::vector<std::shared_ptr<QuestModel::QuestData>> KeptProgress;

    std::shared_ptr<QuestModel::QuestData> GetQuestData(const std::string& questName) const;
    std::shared_ptr<QuestModel::QuestData> GetRoot() const { return GetQuestData(QuestModel::RootName); }
    // One record per stored quest (existing ones bound again, kept ones taken back, states cleared when
    // asked; records of quests the storage lacks or cannot read are kept aside), then linked and ordered.
    void InitProgress(QuestsStorage& storage, bool clearState);
    // Links children and chains of freshly loaded or built records. A parent link that closes a cycle is left
    // out (said when `sayCycles`), and a quest left without a parent by it hangs from the root.
    void InitProgress(bool sayCycles = true);
    // Breadth-first from the root: every record after all its parents; unreachable ones are kept aside.
    void FillQuestsProgress();
    void ClearModels();

    static void Describe(engine::Schema<StorylineData>& s);
};
