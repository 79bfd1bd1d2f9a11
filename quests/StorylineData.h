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

    std::shared_ptr<QuestModel::QuestData> GetQuestData(const std::string& questName) const;
    std::shared_ptr<QuestModel::QuestData> GetRoot() const { return GetQuestData(QuestModel::RootName); }
    // One record per stored quest (existing ones bound again, states cleared when asked, records of
    // removed quests dropped), then linked and ordered.
    void InitProgress(QuestsStorage& storage, bool clearState);
    // Links children and chains of freshly loaded or built records.
    void InitProgress();
    // Breadth-first from the root: every record after all its parents; unreachable ones are dropped.
    void FillQuestsProgress();
    void ClearModels();

    static void Describe(engine::Schema<StorylineData>& s);
};
