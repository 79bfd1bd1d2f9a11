// The collections' answer to the quest tasks: a collection's completion count starts again at 0.
#include "core/state/CurrentGameState.h"
#include "inventory/CollectionModel.h"
#include "quests/QuestTaskHooks.h"

namespace {
[[maybe_unused]] const bool questTaskCollectionsInstalled = [] {
    QuestTaskHooks::resetCollectionCounters = [](const std::string& path) {
        const auto state = CurrentGameState::IsExist() && !path.empty() ? CurrentGameState::Instance() : nullptr;
        const auto collection = state ? state->GetModel<CollectionModel>(path) : nullptr;
        const auto data = collection ? collection->Data() : nullptr;
        if (!data) return false;
        data->CollectCount = 0;
        return true;
    };
    return true;
}();
}  // namespace
