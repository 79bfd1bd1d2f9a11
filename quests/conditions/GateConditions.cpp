/*
 * Works out whether each gate condition is met and keeps the answer in Completed. Init computes it
 * from the current state: the active localization, the saved purchase history or another quest's
 * record. Afterwards the purchase and quest-completion gates can change it through OnNotify, while
 * the other two keep what Init found. Clone copies a gate's own settings and passes the copy to
 * InitClone, and Describe names those settings for serialization.
 */
#include "quests/conditions/GateConditions.h"

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "player/GameController.h"
#include "player/products/TransactionsHistoryData.h"
#include "quests/QuestModel.h"
#include "quests/QuestTaskHooks.h"

namespace {
using Locale = LocalizationManager::Locale;

// Null for an empty name, for a missing game controller or when the record found is of another
// type; callers treat these cases alike, as an unmet gate.
std::shared_ptr<QuestModel::QuestData> RecordOf(const std::string& name) {
    if (!GameController::IsExists() || name.empty()) return nullptr;
    return std::dynamic_pointer_cast<QuestModel::QuestData>(GameController::Instance()->GetQuest(name));
}

// Dismissed counts as well as Completed, so a quest that ran out of time is finished too.
bool Finished(const QuestModel::QuestData& r) {
    return r.State == QuestModel::QuestState::Completed || r.State == QuestModel::QuestState::Dismissed;
}
}  // namespace

// ---- locale

BlockByLocaleCondition::BlockByLocaleCondition() {
    // Starts with each locale from None to Turkish allowed. The loop relies on these being the
    // first and last values of a gapless enum, so a locale added after Turkish needs a new upper
    // bound here and in ContainsText.
    for (int l = static_cast<int>(Locale::None); l <= static_cast<int>(Locale::Turkish); ++l)
        availableLocales[LocalizationManager::GetLocaleName(static_cast<Locale>(l))] = true;
}

bool BlockByLocaleCondition::Init() {
    const auto* lm = LocalizationManager::Current();
    const auto& current = lm ? lm->CurLocalization() : nullptr;
    // The data lists only the locales it changes; a locale it leaves out keeps its default, allowed.
    const bool* allowed =
        current ? availableLocales.Find(LocalizationManager::GetLocaleName(current->Language())) : nullptr;
    // No current localization leaves the gate unmet, a locale without an entry meets it, and
    // otherwise the entry's flag decides.
    Completed = current && (!allowed || *allowed);
    return Completed;
}

bool BlockByLocaleCondition::ContainsText(const std::string& text) const {
    // Both sides are lowered, so "chin" finds "Chinese". An empty text matches at the first
    // locale.
    const std::string needle = engine::str::ToLower(text);
    // Every locale has an entry, listed in the data or kept at its default.
    for (int l = static_cast<int>(Locale::None); l <= static_cast<int>(Locale::Turkish); ++l)
        if (engine::str::ToLower(LocalizationManager::GetLocaleName(static_cast<Locale>(l))).find(needle) !=
            std::string::npos)
            return true;
    // Catches names in the map that the enum loop doesn't produce.
    for (const auto& [name, allowed] : availableLocales)
        if (engine::str::ToLower(name).find(needle) != std::string::npos) return true;
    return BasicQuestCondition::ContainsText(text);
}

std::shared_ptr<BasicQuestCondition> BlockByLocaleCondition::Clone() const {
    auto clone = std::make_shared<BlockByLocaleCondition>();
    clone->availableLocales = availableLocales;
    return InitClone(clone);
}

// ---- purchase

bool BlockByPurchaseCondition::HasPurchases() {
    // The store's saved history is read straight from the save: the store's scene object may not be up yet.
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    // Each missing step, from the game state down to the history, ends as no purchase rather than
    // as an error.
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    const auto history =
        storage ? storage->GetData<TransactionsHistoryData>(TransactionsHistoryData::DataTypeName) : nullptr;
    return history && !history->GetCompletedTransactions().empty();
}

bool BlockByPurchaseCondition::Init() {
    // Equality covers both modes: with Inverted false and no purchase, false == false meets the
    // gate; with Inverted true and no purchase, false == true doesn't. A simulation meets it
    // either way.
    Completed = QuestTaskHooks::Simulation() || HasPurchases() == Inverted;
    return Completed;
}

bool BlockByPurchaseCondition::OnNotify(const engine::serial::Any&, GameEventType etype) {
    // A purchase has just happened, so HasPurchases() == Inverted reduces to Inverted and the
    // history needn't be read again. A gate for non-payers turns unmet at this point.
    if (etype == GameEventType::Purchase) Completed = Inverted;
    return Completed;
}

std::shared_ptr<BasicQuestCondition> BlockByPurchaseCondition::Clone() const {
    auto clone = std::make_shared<BlockByPurchaseCondition>();
    clone->Inverted = Inverted;
    return InitClone(clone);
}

// ---- quests

bool BlockByQuestCondition::Init() {
    const auto record = RecordOf(QuestName);
    if (!record) return false;
    // A snapshot: if the other quest finishes later, this gate stays met until Init runs again.
    Completed = !Finished(*record);
    return Completed;
}

std::shared_ptr<BasicQuestCondition> BlockByQuestCondition::Clone() const {
    auto clone = std::make_shared<BlockByQuestCondition>();
    clone->QuestName = QuestName;
    return InitClone(clone);
}

bool CompleteQuestCondition::Init() {
    const auto record = RecordOf(QuestName);
    if (!record) return false;
    // The opposite test to the base class, covering a quest that finished before this gate was
    // initialized; OnNotify covers one that finishes afterwards.
    Completed = Finished(*record);
    return Completed;
}

bool CompleteQuestCondition::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (etype != GameEventType::QuestCompleted) return Completed;
    const auto quest = source.As<QuestModel>();
    // Only ever turns the gate on; events from other quests, or with a source that isn't a quest
    // model, leave it as it was.
    if (quest && quest->Name() == QuestName) Completed = true;
    return Completed;
}

std::shared_ptr<BasicQuestCondition> CompleteQuestCondition::Clone() const {
    // Needs its own override: the inherited Clone would build a BlockByQuestCondition, whose Init
    // tests the reverse.
    auto clone = std::make_shared<CompleteQuestCondition>();
    clone->QuestName = QuestName;
    return InitClone(clone);
}

QM_SERIALIZABLE(BlockByLocaleCondition, "BlockByLocaleCondition, Quillmere");
QM_SERIALIZABLE(BlockByPurchaseCondition, "BlockByPurchaseCondition, Quillmere");
QM_SERIALIZABLE(BlockByQuestCondition, "BlockByQuestCondition, Quillmere");
QM_SERIALIZABLE(CompleteQuestCondition, "CompleteQuestCondition, Quillmere");

void BlockByLocaleCondition::Describe(engine::Schema<BlockByLocaleCondition>& s) {
    s.Base<BasicQuestCondition>().Field("availableLocales", &BlockByLocaleCondition::availableLocales);
}

void BlockByPurchaseCondition::Describe(engine::Schema<BlockByPurchaseCondition>& s) {
    s.Base<BasicQuestCondition>().Field("Inverted", &BlockByPurchaseCondition::Inverted);
}

void BlockByQuestCondition::Describe(engine::Schema<BlockByQuestCondition>& s) {
    s.Base<BasicQuestCondition>().Field("QuestName", &BlockByQuestCondition::QuestName);
}

// QuestName comes in through the base description, so there is no field to add.
void CompleteQuestCondition::Describe(engine::Schema<CompleteQuestCondition>& s) { s.Base<BlockByQuestCondition>(); }
