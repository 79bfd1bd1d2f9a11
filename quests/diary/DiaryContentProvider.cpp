/*
 * Gathers what the diary shows from three sources: chains and quest definitions from the quest
 * runtime, quest records from the game controller, and chapter pictures' locations from saved
 * generic data. GetHeadingsList builds the open chapters and their progress together, and the
 * progress getters call it first, so they work in any order. ResetProgresses drops that cache but
 * keeps the chains.
 */
#include "quests/diary/DiaryContentProvider.h"

#include "core/state/CurrentGameState.h"
#include "ho/LocationModel.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "quests/FindItemCondition.h"
#include "quests/QuestRuntime.h"
#include "quests/diary/DiaryHooks.h"

namespace {
// Null without a controller, without a record, or when the record is of another type.
std::shared_ptr<QuestModel::QuestData> QuestRecordOf(const std::string& name) {
    auto* gc = GameController::Instance();
    return gc ? std::dynamic_pointer_cast<QuestModel::QuestData>(gc->GetQuest(name)) : nullptr;
}
}  // namespace

DiaryContentProvider& DiaryContentProvider::Instance() {
    if (!instance) instance.reset(new DiaryContentProvider());
    return *instance;
}

// A reference taken from Instance earlier is invalid after this call.
void DiaryContentProvider::Dispose() { instance.reset(); }

DiaryContentProvider::DiaryContentProvider() {
    if (auto* runtime = QuestRuntime::Current()) questChains = runtime->GetQuestChainsInOrder();
}

const std::vector<DiaryContentProvider::ChainPtr>& DiaryContentProvider::GetHeadingsList() {
    if (built) return headings;
    // Set before the loop, so an empty result is cached too and not rebuilt at each call.
    built = true;
    for (const auto& chain : questChains) {
        if (!chain) continue;
        const float progress = chain->GetProgress();
        bool open = progress > 0.f;
        // A chain with no progress yet still opens as a chapter when its first quest is in
        // progress.
        if (!open && !chain->SortedQuestsNames.empty()) {
            const auto first = QuestRecordOf(chain->SortedQuestsNames.front());
            open = first && first->IsInProgress();
        }
        if (!open) continue;
        // Both vectors grow together, so one index serves a chapter and its progress.
        headings.push_back(chain);
        progresses.push_back(progress);
    }
    return headings;
}

int DiaryContentProvider::GetCurrentHeadingsNum() {
    GetHeadingsList();
    if (headings.empty()) return 0;
    // Progresses of 1, 0.4 and 0 give index 1; if all three were 1, the loop would find nothing
    // and the last index, 2, is returned.
    for (std::size_t i = 0; i < progresses.size(); ++i)
        if (progresses[i] != 1.f) return static_cast<int>(i);
    return static_cast<int>(headings.size()) - 1;
}

float DiaryContentProvider::GetHeadingProgress(int n) {
    GetHeadingsList();
    return n >= 0 && n < static_cast<int>(progresses.size()) ? progresses[static_cast<std::size_t>(n)] : 0.f;
}

std::vector<std::shared_ptr<QuestModel>> DiaryContentProvider::GetQuestsList(const QuestsChainModel& chain) const {
    std::vector<std::shared_ptr<QuestModel>> quests;
    auto* runtime = QuestRuntime::Current();
    if (!runtime) return quests;
    for (const auto& name : chain.SortedQuestsNames)
        if (auto quest = runtime->Storage().GetQuest(name, true)) quests.push_back(std::move(quest));
    return quests;
}

std::string DiaryContentProvider::GetLocationForQuestChain(const QuestsChainModel& chain) const {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto generic = state ? state->GenericDataStorage() : nullptr;
    if (!generic) return {};
    const auto stored =
        generic->GetSafeData<Backgrounds>(BackgroundsDataName, [] { return std::make_shared<Backgrounds>(); });
    // A stored choice wins, so a chapter keeps its picture even if the search would now give
    // another.
    if (const auto* location = stored->Find(chain.Name())) return *location;
    for (const auto& quest : GetQuestsList(chain)) {
        for (const auto& condition : quest->CompleteConditions) {
            const auto find = std::dynamic_pointer_cast<FindItemCondition>(condition);
            if (!find || !find->ItemToFind) continue;
            // The first hidden-object location wins, searching quests in reading order, then their
            // conditions. Storing it changes the saved map although this method is const.
            for (const auto& location : DiaryHooks::locationsWithItem(find->ItemToFind->ItemName)) {
                if (!location || location->GameType != GameType::HO) continue;
                stored->insert_or_assign(chain.Name(), location->Name());
                return location->Name();
            }
        }
    }
    // A failed search stores nothing, so the next call searches again.
    return {};
}

std::shared_ptr<const engine::ui::Texture> DiaryContentProvider::GetTextureForQuestChain(
    const QuestsChainModel& chain) const {
    const auto location = GetLocationForQuestChain(chain);
    return location.empty() ? nullptr : HOPreviewWindowController::LoadPicture(location, "Diary");
}

void DiaryContentProvider::ResetProgresses() {
    // This clears the very vector GetHeadingsList returned by reference, so chapters held through
    // that reference vanish as well.
    headings.clear();
    progresses.clear();
    built = false;
}

QM_SERIALIZABLE_TYPE(engine::OrderedMap<std::string, std::string>);
