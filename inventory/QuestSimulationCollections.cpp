// The collections' answer to the quest balance simulation: the collection handing the item out as a reward,
// with its requirements and its saved completion count. Crafting has no recipes yet, so the simulation's
// craft route keeps its default answer (no recipe).
#include "core/state/CurrentGameState.h"
#include "inventory/CollectionModel.h"
#include "quests/simulation/SimulationHooks.h"

namespace {
bool Rewards(const CollectionModel& c, const std::string& itemPath) {
    return (c.ItemReward && c.ItemReward->ItemName == itemPath) ||
           (c.AdditionalItemReward && c.AdditionalItemReward->ItemName == itemPath);
}

[[maybe_unused]] const bool questSimulationCollectionsInstalled = [] {
    SimulationHooks::findCollection = [](const std::string& itemPath) -> std::optional<SimulationHooks::Collection> {
        if (!CurrentGameState::IsExist() || itemPath.empty()) return std::nullopt;
        for (const auto& c :
             CurrentGameState::Instance()->GetAllModelsInGroup<CollectionModel>(CollectionModel::GroupPath)) {
            if (!c || !Rewards(*c, itemPath)) continue;
            return SimulationHooks::Collection{c->Name(),
                                               c->GetItemsNeeded(),
                                               c->GetAdditionalItemsNeeded(),
                                               c->ItemReward,
                                               c->AdditionalItemReward,
                                               [c] {
                                                   if (const auto data = c->Data()) ++data->CollectCount;
                                               }};
        }
        return std::nullopt;
    };
    return true;
}();
}  // namespace
