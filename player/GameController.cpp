#include "GameController.h"

#include <algorithm>

#include "PlayerHooks.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "player/drops/DropController.h"
#include "player/drops/DropHooks.h"
#include "player/items/ItemPackModel.h"

GameController::GameController() {
    TakeHistories();
    // The airship station locker and the amulet question join here, in that order, with their features.
    // A session starts with the controller and at every resume, and ends at every pause and at the quit.
    if (PlayerHooks::startGameStats) GameStats = PlayerHooks::startGameStats();
    // Captures keep these lambdas apart from plain functions, so each gets a removable connection.
    pause_ = InstancesManager::OnPause.Add([this](bool paused) {
        (void)this;
        if (paused) {
            if (PlayerHooks::endGameStats) PlayerHooks::endGameStats();
        } else if (PlayerHooks::startGameStats) {
            PlayerHooks::startGameStats();
        }
    });
    startQuit_ = InstancesManager::OnStartQuit.Add([this] {
        (void)this;
        if (PlayerHooks::endGameStats) PlayerHooks::endGameStats();
    });
}

void GameController::Notify(const engine::serial::Any& source, EventType etype) {
    // A copy: listeners and completions may change the live list while the event is delivered.
    const auto inProgress = questsInProgress;
    std::vector<std::shared_ptr<IQuestRecord>> completed;
    for (const auto& quest : inProgress) {
        if (!quest || !quest->IsInProgress()) continue;
        if (!quest->OnNotify(source, etype)) continue;
        engine::Debug::Log("Quest completed:" + quest->QuestName());
        OnQuestCompleted.Raise(quest);
        completed.push_back(quest);
    }
    OnNotify.Raise(source, etype);
    const auto observers = customObservers;
    for (const auto& observer : observers)
        if (observer) observer->OnNotify(source, etype);
    for (const auto& quest : completed) {
        std::erase(questsInProgress, quest);
        if (quest->IsVisible())
            questsCompleted.push_back(quest);
        else
            DissmissQuest(quest);
    }
}

void GameController::DissmissQuest(const std::shared_ptr<IQuestRecord>& quest) {
    if (quest && quest->IsCompletedState()) quest->Dismiss(true);
}

std::vector<std::string> GameController::VisibleQuestsInProgress() const {
    std::vector<std::string> names;
    for (const auto& quest : questsInProgress)
        if (quest && quest->IsVisible() && quest->IsInProgress()) names.push_back(quest->QuestName());
    return names;
}

std::vector<std::shared_ptr<DropData>> GameController::MakeDropFromItem(const std::shared_ptr<ItemModel>& item,
                                                                        int count, bool onlyAdd,
                                                                        ResourceAnalytics::ItemType resourceOrigin,
                                                                        const std::string& resourceOriginID) {
    std::vector<std::shared_ptr<DropData>> made;
    if (!item) return made;
    const engine::Vector3 source = DropHooks::DropSourcePosition();
    std::vector<std::pair<std::string, int>> grants;
    if (const auto pack = std::dynamic_pointer_cast<ItemPackModel>(item);
        pack && item->Type == ItemModel::ItemType::ItemPack) {
        for (const auto& entry : pack->ItemsList)
            if (entry) grants.emplace_back(entry->ItemName, entry->Count);
    } else {
        grants.emplace_back(item->GetFullPath(), count);
    }
    auto* drops = DropController::Instance();
    for (const auto& [path, n] : grants) {
        if (n < 1 || path.empty()) continue;
        if (!onlyAdd) {
            drops->AddAndShowDrop(path, n, source, resourceOrigin, resourceOriginID);
            continue;
        }
        if (auto d = drops->AddDrop(path, n, source)) {
            d->ResourceOrigin = resourceOrigin;
            d->ResourceOriginID = resourceOriginID;
            made.push_back(std::move(d));
        }
    }
    return made;
}

namespace {
// The saved list under the name; a datum of another type is logged and replaced by an empty list.
template <class V>
std::shared_ptr<V> SavedList(GenericDataStorageModel& storage, const std::string& name) {
    const engine::serial::Any current = storage.GetData(name);
    if (current && !current.Is<V>())
        engine::Debug::LogError("Generic data " + name + " is not a list; a new one replaces it");
    return storage.GetSafeData<V>(name, [] { return std::make_shared<V>(); });
}
}  // namespace

void GameController::TakeHistories() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (!storage) return;  // no game state: kept unsaved
    questItemsHistory = SavedList<std::vector<std::int32_t>>(*storage, QuestItemsHistoryName);
    questMonstersHistory = SavedList<std::vector<std::string>>(*storage, QuestMonstersHistoryName);
    collectionsSortOrder = SavedList<std::vector<std::string>>(*storage, CollectionsSortOrderName);
}

bool GameController::HistoryHolds(std::int32_t hash) const {
    return std::find(questItemsHistory->begin(), questItemsHistory->end(), hash) != questItemsHistory->end();
}

bool GameController::ContainsItemsHistory(const InventoryModel::Item& item) {
    if (const auto& model = item.Model) {
        if (!model->HistoryProcessed()) model->SetContainsInHistory(HistoryHolds(model->PathHash()));
        return model->ContainsInHistory();
    }
    return HistoryHolds(ItemModel::GetPathHash(item.ItemName));
}

void GameController::RemoveQuestItemFromHistory(const InventoryModel::Item& item) {
    std::int32_t hash = 0;
    if (const auto& model = item.Model) {
        model->SetContainsInHistory(false);
        hash = model->PathHash();
    } else {
        hash = ItemModel::GetPathHash(item.ItemName);
    }
    if (const auto at = std::find(questItemsHistory->begin(), questItemsHistory->end(), hash);
        at != questItemsHistory->end())
        questItemsHistory->erase(at);
}

void GameController::AddItemToHistory(const InventoryModel::Item& item) {
    if (const auto& model = item.Model) {
        if (model->ContainsInHistory()) return;
        questItemsHistory->push_back(model->PathHash());
        model->SetContainsInHistory(true);
        return;
    }
    const std::int32_t hash = ItemModel::GetPathHash(item.ItemName);
    if (!HistoryHolds(hash)) questItemsHistory->push_back(hash);
}

void GameController::AddMonsterToHistory(const std::string& npcPath) {
    if (std::find(questMonstersHistory->begin(), questMonstersHistory->end(), npcPath) == questMonstersHistory->end())
        questMonstersHistory->push_back(npcPath);
}

void GameController::AddCollectionToSortOrder(const std::string& collectionName) {
    if (std::find(collectionsSortOrder->begin(), collectionsSortOrder->end(), collectionName) ==
        collectionsSortOrder->end())
        collectionsSortOrder->push_back(collectionName);
}

void GameController::ProcessQuestItemsHistory(const std::vector<std::shared_ptr<InventoryModel::Item>>& entries) {
    for (const auto& entry : entries)
        if (entry && entry->Model) entry->Model->SetContainsInHistory(HistoryHolds(entry->Model->PathHash()));
}

void GameController::InternalDispose() {
    InstancesManager::OnPause.Remove(pause_);
    InstancesManager::OnStartQuit.Remove(startQuit_);
    GameStats.reset();
    OnNotify.Clear();
    OnQuestCompleted.Clear();
    DropInstance();
}
