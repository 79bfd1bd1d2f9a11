/*
 * Works out how far a chain of quests is done and hands out its picture and reward item. Progress
 * is not stored: each call looks the chain's names up in the game controller and tests the records
 * it finds. Only the picture's loader is kept between calls, and Describe leaves it and
 * SortedQuestsNames out of the data.
 */
#include "QuestsChainModel.h"

#include <algorithm>

#include "QuestModel.h"
#include "content/localization/LocalizedAtlasSprite.h"
#include "player/GameController.h"

bool QuestsChainModel::Contains(const std::string& questName) const {
    return std::find(QuestsNames.begin(), QuestsNames.end(), questName) != QuestsNames.end();
}

float QuestsChainModel::GetProgress() const {
    int ignored = 0;
    return GetProgress(ignored);
}

// A name without a record counts on neither side of the division. With five names, four records
// and two of them completed, the result is 2 / 4 = 0.5.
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

// Divides by all the names, unlike GetProgress: five names with two completed give (2 - 1) / 5 =
// 0.2. Without a controller no record is found and the result is 0.
float QuestsChainModel::GetPrevProgress() const {
    if (QuestsNames.empty()) return 0.f;
    int finished = 0;
    auto* gc = GameController::IsExists() ? GameController::Instance() : nullptr;
    for (const auto& name : QuestsNames) {
        const auto record = gc ? std::dynamic_pointer_cast<QuestModel::QuestData>(gc->GetQuest(name)) : nullptr;
        if (record && record->IsCompleted()) ++finished;
    }
    return static_cast<float>(std::max(finished - 1, 0)) / static_cast<float>(QuestsNames.size());
}

std::shared_ptr<engine::AtlasSpriteCollectionData> QuestsChainModel::SpriteCollection() {
    if (SpriteCollectionName.empty()) return nullptr;
    // The loader is made again only when the collection's name has changed since it was built.
    if (!picture_ || picture_->CollectionName != SpriteCollectionName) {
        picture_ = std::make_shared<LocalizedAtlasSprite>();
        picture_->CollectionName = SpriteCollectionName;
        picture_->SpriteName = SpriteName;
    }
    return picture_->SpriteCollection();
}

engine::ui::UIAtlas* QuestsChainModel::Atlas() { return LocalizedAtlasSprite::WidgetAtlas(SpriteCollection()); }

ModelLinks QuestsChainModel::GetLinks() {
    if (ItemReward) return {ItemReward};
    return {};
}

QM_SERIALIZABLE(QuestsChainModel, "QuestsChainModel, Quillmere");

void QuestsChainModel::Describe(engine::Schema<QuestsChainModel>& s) {
    s.Base<DataNode>()
        .Field("IsInDiary", &QuestsChainModel::IsInDiary)
        .Field("QuestsNames", &QuestsChainModel::QuestsNames)
        .Field("SpriteCollectionName", &QuestsChainModel::SpriteCollectionName)
        .Field("SpriteName", &QuestsChainModel::SpriteName)
        .Field("ItemReward", &QuestsChainModel::ItemReward);
}
