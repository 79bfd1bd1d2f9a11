#include "QuestsChainModel.h"

#include <algorithm>

#include "QuestModel.h"
#include "player/GameController.h"

bool QuestsChainModel::Contains(const std::string& questName) const {
    return std::find(QuestsNames.begin(), QuestsNames.end(), questName) != QuestsNames.end();
}

float QuestsChainModel::GetProgress() const {
    int ignored = 0;
    return GetProgress(ignored);
}

float QuestsChainModel::GetProgress(int& dismissedCount) const {
    dismissedCount = 0;
    int existing = 0, finished = 0;
    auto* gc = GameController::Instance();
    for (const auto& name : QuestsNames) {
        const auto record = std::dynamic_pointer_cast<QuestModel::QuestData>(gc->GetQuest(name));
        if (!record) continue;
        ++existing;
        if (record->IsCompleted()) ++finished;
        if (record->State == QuestModel::QuestState::Dismissed) ++dismissedCount;
    }
    return existing == 0 ? 0.f : static_cast<float>(finished) / static_cast<float>(existing);
}

ModelLinks QuestsChainModel::GetLinks() {
    if (ItemReward) return {ItemReward};
    return {};
}
