/*
 * Implements the collection node and answers the player code's questions about collections through
 * PlayerHooks. The hooks are installed during static initialization, but look up the game state
 * each time they are called. AllCollections gives them the models to search or sum, and the
 * completion counts come from each model's saved record.
 */
#include "CollectionModel.h"

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

std::shared_ptr<CollectionData> CollectionModel::Data() {
    // The record is created on first access, so merely asking for the count of a collection starts
    // it at 0.
    return GetSafeDynamicModelData<CollectionData>(DataName, [] { return std::make_shared<CollectionData>(); });
}

bool CollectionModel::Mentions(const std::string& itemName) const {
    for (const auto& i : ItemsNeeded)
        if (i && i->ItemName == itemName) return true;
    return (ItemReward && ItemReward->ItemName == itemName) ||
           (AdditionalItemReward && AdditionalItemReward->ItemName == itemName);
}

// Null entries are left out, so callers get no empty links. An item listed twice is linked twice.
ModelLinks CollectionModel::GetLinks() {
    ModelLinks links;
    for (const auto* list : {&ItemsNeeded, &AdditionalItemsNeeded})
        for (const auto& i : *list)
            if (i) links.push_back(i);
    for (const auto& i : {ItemReward, AdditionalItemReward})
        if (i) links.push_back(i);
    return links;
}

namespace {
// Without a game state the list is empty, and the hooks built on it answer 0, an empty name or no
// entries.
std::vector<std::shared_ptr<CollectionModel>> AllCollections() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetAllModelsInGroup<CollectionModel>(CollectionModel::GroupPath)
                 : std::vector<std::shared_ptr<CollectionModel>>{};
}

[[maybe_unused]] const bool collectionModelInstalled = [] {
    PlayerHooks::collectionsCompleted = [] {
        // Adds up completions, not distinct collections: counts of 2, 0 and 3 give 5.
        int sum = 0;
        for (const auto& c : AllCollections())
            if (const auto d = c->Data()) sum += d->CollectCount;
        return sum;
    };
    // The first collection that mentions the item wins. An empty name means none does, and callers
    // test for that.
    PlayerHooks::findCollectionContainingItem = [](const std::string& itemName) {
        for (const auto& c : AllCollections())
            if (c->Mentions(itemName)) return c->Name();
        return std::string();
    };
    PlayerHooks::collectionsItemsNeeded = [] {
        // The entries are shared with the models, not copied, so changing one changes the
        // collection's requirement.
        std::vector<std::shared_ptr<InventoryModel::Item>> entries;
        for (const auto& c : AllCollections())
            for (const auto& e : c->GetItemsNeeded()) entries.push_back(e);
        return entries;
    };
    PlayerHooks::startCollectionsWatcher = [] {
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        const auto storage = state ? state->GenericDataStorage() : nullptr;
        // Needs both the storage and the player; when either is absent nothing is watched, and the
        // hook has to be called again later.
        if (!storage || !PlayerController::IsExists()) return;
        const auto watcher = storage->GetSafeData<CollectionsWatcher>(
            CollectionsWatcher::DataTypeName, [] { return std::make_shared<CollectionsWatcher>(); });
        // The watcher keeps a weak pointer, so it does not prolong the inventory's life. A
        // repeated call replaces the watched inventory.
        if (watcher) watcher->StartWatch(PlayerController::Instance()->Inventory());
    };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(CollectionData, "CollectionData, Quillmere");
QM_SERIALIZABLE(CollectionModel, "CollectionModel, Quillmere");
QM_SERIALIZABLE(CollectionsWatcher, "CollectionsWatcher, Quillmere");

void CollectionData::Describe(engine::Schema<CollectionData>& s) {
    s.Field("CollectCount", &CollectionData::CollectCount);
}

void CollectionModel::Describe(engine::Schema<CollectionModel>& s) {
    s.Base<DataNode>()
        .Field("ItemsNeeded", &CollectionModel::ItemsNeeded)
        .Field("AdditionalItemsNeeded", &CollectionModel::AdditionalItemsNeeded)
        .Field("ItemReward", &CollectionModel::ItemReward)
        .Field("AdditionalItemReward", &CollectionModel::AdditionalItemReward);
}
