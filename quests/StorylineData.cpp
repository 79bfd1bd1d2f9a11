#include "StorylineData.h"

#include <deque>
#include <unordered_set>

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
    // Kept records rejoin: their quest may read again.
    for (auto& r : KeptProgress)
        if (r && !GetQuestData(r->Name)) StorylineProgress.push_back(std::move(r));
    KeptProgress.clear();
    std::unordered_set<std::string> read;
    for (const auto& name : storage.GetNames()) {
        const auto model = storage.GetQuest(name, false);
        if (!model) continue;  // unreadable: logged by the storage
        read.insert(model->Name());
        auto record = GetQuestData(model->Name());
        if (record) {
            record->ReInitByModel(model);
        } else {
            record = std::make_shared<QuestModel::QuestData>(model);
            StorylineProgress.push_back(record);
        }
        if (clearState) record->State = QuestModel::QuestState::Unknown;
    }
    std::erase_if(StorylineProgress, [&](const auto& r) {
        if (read.count(r->Name)) return false;
        engine::Debug::LogError("The quest " + r->Name + " of the saved storyline cannot be read from " +
                                storage.Source() + "; its progress is kept as it was saved");
        KeptProgress.push_back(r);
        return true;
    });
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
    const std::unordered_set<const QuestModel::QuestData*> reached = [&] {
        std::unordered_set<const QuestModel::QuestData*> s;
        for (const auto& r : ordered) s.insert(r.get());
        return s;
    }();
    for (const auto& r : StorylineProgress) {
        if (reached.count(r.get())) continue;
        if (r->State != QuestModel::QuestState::Unknown)
            engine::Debug::LogError("The quest " + r->Name +
                                    " does not lead back to the root (a parent missing or a parent cycle); its "
                                    "progress is kept as it was saved");
        KeptProgress.push_back(r);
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
        .Field("StorylineProgress", &StorylineData::StorylineProgress)
        .Field("KeptProgress", &StorylineData::KeptProgress);
}
