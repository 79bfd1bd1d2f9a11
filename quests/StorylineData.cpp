#include "StorylineData.h"

#include <deque>

#include "QuestsChainModel.h"
#include "QuestsStorage.h"
#include "platform/base/Log.h"
#include "player/GameController.h"

std::shared_ptr<QuestModel::QuestData> StorylineData::GetQuestData(const std::string& questName) const {
    for (const auto& r : StorylineProgress)
        if (r && r->Name == questName) return r;
    return nullptr;
}

void StorylineData::InitProgress(QuestsStorage& storage, bool clearState) {
    std::erase(StorylineProgress, nullptr);
    for (const auto& name : storage.GetNames()) {
        const auto model = storage.GetQuest(name, false);
        if (!model) continue;  // unreadable: logged by the storage
        auto record = GetQuestData(model->Name());
        if (record) {
            record->ReInitByModel(model);
        } else {
            record = std::make_shared<QuestModel::QuestData>(model);
            StorylineProgress.push_back(record);
        }
        if (clearState) record->State = QuestModel::QuestState::Unknown;
    }
    std::erase_if(StorylineProgress, [&](const auto& r) { return !storage.Contains(r->Name); });
    InitProgress();
    FillQuestsProgress();
}

void StorylineData::InitProgress() {
    std::erase(StorylineProgress, nullptr);
    auto* gc = GameController::Instance();
    for (const auto& r : StorylineProgress) {
        for (const auto& parentName : r->ParentNames)
            if (const auto parent = GetQuestData(parentName)) parent->Childs.push_back(r);
        r->QuestsChain = std::dynamic_pointer_cast<QuestsChainModel>(gc->GetChainWithQuest(r->Name));
    }
}

void StorylineData::FillQuestsProgress() {
    const auto root = GetRoot();
    if (!root) {
        engine::Debug::LogError("The storyline has no quest named Root; its progress stays as it is");
        return;
    }
    root->InitWeights();
    std::vector<std::shared_ptr<QuestModel::QuestData>> ordered{root};
    std::deque<std::shared_ptr<QuestModel::QuestData>> q{root};
    while (!q.empty()) {
        const auto r = q.front();
        q.pop_front();
        for (const auto& c : r->Children()) {
            if (c->AvailabilityWeight() <= 0) continue;
            if (c->SimulatedDecreaseAvailabilityWeight()) {
                ordered.push_back(c);
                q.push_back(c);
            }
        }
    }
    StorylineProgress = std::move(ordered);
}

void StorylineData::ClearModels() {
    for (const auto& r : StorylineProgress)
        if (r) r->SetSourceModel(nullptr);
}

QM_SERIALIZABLE(StorylineData, "StorylineData, Quillmere");

void StorylineData::Describe(engine::Schema<StorylineData>& s) {
    s.Field("LocationsPrepared", &StorylineData::LocationsPrepared)
        .Field("PrevQuestsCount", &StorylineData::PrevQuestsCount)
        .Field("CurQuest", &StorylineData::CurQuest)
        .Field("StorylineProgress", &StorylineData::StorylineProgress);
}
