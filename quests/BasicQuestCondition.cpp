/*
 * Gives quest conditions their shared text handling and the common last step of cloning. A text id
 * is built from a path, the class name and an index, and kept in TextID; adding, renaming and
 * removing the string need a current LocalizationManager and are skipped without one. A derived
 * Clone makes its own kind and hands it to InitClone.
 */
#include "quests/BasicQuestCondition.h"

#include "content/localization/LocalizationManager.h"
#include "platform/base/Strings.h"

std::shared_ptr<BasicQuestCondition> BasicQuestCondition::InitClone(std::shared_ptr<BasicQuestCondition> clone) const {
    if (!clone) return clone;
    clone->host = host;
    clone->Completed = Completed;
    clone->TextID = TextID;
    return clone;
}

std::string BasicQuestCondition::LocalizationID(const std::string& path, int index) const {
    const std::string& prefix = LocalizationManager::ID_Prefix_Text;
    // The prefix is added only when missing. With prefix P, the paths "Q" and "PQ" both give
    // "PQ_FindItemCondition_0" for a FindItemCondition at index 0.
    const std::string id = path.rfind(prefix, 0) == 0 ? path : prefix + path;
    return id + "_" + ClassName() + "_" + std::to_string(index);
}

void BasicQuestCondition::CreateLocalization(const std::string& path, int index) {
    TextID = LocalizationID(path, index);
    if (auto* lm = LocalizationManager::Current()) lm->AddNewString(TextID, TextID, "ID_Style_QuestWindow_Condition");
}

void BasicQuestCondition::RemoveLocalization() {
    if (auto* lm = LocalizationManager::Current()) lm->RemoveItem(TextID);
}

void BasicQuestCondition::OnQuestNameChanged(const std::string&, const std::string& newPath, int index) {
    const std::string old = TextID;
    TextID = LocalizationID(newPath, index);
    // TextID has already changed by now, even without a manager; an unchanged id needs no rename.
    if (auto* lm = LocalizationManager::Current(); lm && old != TextID) lm->RenameItem(old, TextID);
}

bool BasicQuestCondition::TextOfIdContains(const std::string& id, const std::string& text) {
    if (id.empty()) return false;
    bool exists = false;
    const std::string shown = LocalizationManager::TryGetLocalizedString(id, exists, false);
    // An id without a localised string never matches, while an empty search text matches any
    // string that exists.
    return exists && engine::str::ToLower(shown).find(engine::str::ToLower(text)) != std::string::npos;
}

bool BasicQuestCondition::ContainsText(const std::string& text) const { return TextOfIdContains(TextID, text); }

QM_SERIALIZABLE(BasicQuestCondition, "BasicQuestCondition, Quillmere");

void BasicQuestCondition::Describe(engine::Schema<BasicQuestCondition>& s) {
    s.Field("TextID", &BasicQuestCondition::TextID).Field("CompleteWasShown", &BasicQuestCondition::CompleteWasShown);
}
