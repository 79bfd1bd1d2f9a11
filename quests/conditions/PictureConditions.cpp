/*
 * Implements two quest conditions that carry a picture. The link condition fetches a saved flag in
 * Init and writes it in OnNotify, so the result outlives the condition object, while the image
 * condition simply declares itself met in Init.
 */
#include "quests/conditions/PictureConditions.h"

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "platform/base/Strings.h"
#include "quests/QuestModel.h"

bool OpenWebLinkCondition::Init() {
    BasicQuestCondition::Init();
    // Without a game state or a host quest there is no storage, and completedData stays as it was,
    // perhaps a record received from Clone.
    const auto storage =
        CurrentGameState::IsExist() && host ? CurrentGameState::Instance()->GenericDataStorage() : nullptr;
    // The record's key is built from the quest's name: a quest "Q1" uses "Q1_WebLinkCondition".
    // The factory supplies a new record for the storage to use.
    if (storage)
        completedData =
            storage->GetSafeData<SaveFlag>(host->Name() + SaveSuffix, [] { return std::make_shared<SaveFlag>(); });
    Completed = completedData && completedData->Flag;
    return Completed;
}

bool OpenWebLinkCondition::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (etype != GameEventType::WebLinkOpened || !source) return Completed;
    const auto text = source.As<std::string>();
    Completed = text && *text == Link;
    if (completedData) completedData->Flag = Completed;
    return Completed;
}

bool OpenWebLinkCondition::IsOpenableLink(const std::string& link) {
    const std::string lower = engine::str::ToLower(link);
    for (const std::string scheme : {"http://", "https://"})
        if (lower.rfind(scheme, 0) == 0 && lower.size() > scheme.size() && lower.find(' ') == std::string::npos)
            return true;
    return false;
}

std::shared_ptr<BasicQuestCondition> OpenWebLinkCondition::Clone() const {
    auto clone = std::make_shared<OpenWebLinkCondition>();
    clone->SpriteCollectionName = SpriteCollectionName;
    clone->SpriteName = SpriteName;
    clone->Link = Link;
    // Only the pointer is copied, so a flag set through one copy is seen by the other.
    clone->completedData = completedData;
    return InitClone(clone);
}

bool ShowImageCondition::Init() {
    BasicQuestCondition::Init();
    Completed = true;
    return true;
}

std::shared_ptr<BasicQuestCondition> ShowImageCondition::Clone() const {
    auto clone = std::make_shared<ShowImageCondition>();
    clone->SpriteCollectionName = SpriteCollectionName;
    clone->SpriteName = SpriteName;
    return InitClone(clone);
}

QM_SERIALIZABLE(OpenWebLinkCondition, "OpenWebLinkCondition, Quillmere");
QM_SERIALIZABLE(ShowImageCondition, "ShowImageCondition, Quillmere");

void OpenWebLinkCondition::Describe(engine::Schema<OpenWebLinkCondition>& s) {
    // The saved record is left out of the schema because Init fetches it from the storage.
    s.Base<BasicQuestCondition>()
        .Field("SpriteCollectionName", &OpenWebLinkCondition::SpriteCollectionName)
        .Field("SpriteName", &OpenWebLinkCondition::SpriteName)
        .Field("Link", &OpenWebLinkCondition::Link);
}

void ShowImageCondition::Describe(engine::Schema<ShowImageCondition>& s) {
    s.Base<BasicQuestCondition>()
        .Field("SpriteCollectionName", &ShowImageCondition::SpriteCollectionName)
        .Field("SpriteName", &ShowImageCondition::SpriteName);
}
