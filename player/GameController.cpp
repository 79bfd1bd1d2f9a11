/*
 * Runs the game's event hub and the features that feed it. The constructor attaches the saved
 * histories, builds the observers, follows pause and quit, creates the quest runtime and opens the
 * bank; Init and InitQuests later start parts of the runtime once each. A completed purchase goes
 * to the player controller and then through Notify, where quests, subscribers and observers hear
 * it before finished quests change lists. Quest calls are passed to the runtime and do nothing or
 * return null without one. InternalDispose drops the outside subscriptions and clears the
 * controller's own events.
 */
#include "GameController.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "PlayerController.h"
#include "PlayerHooks.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/GameSettingsModel.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/common/MessageBox.h"
#include "gui/options/OptionsViewController.h"
#include "platform/base/Log.h"
#include "player/amulets/AmuletQuestion.h"
#include "player/drops/DropController.h"
#include "player/drops/DropHooks.h"
#include "player/items/ItemPackModel.h"
#include "player/windows/BoughtWindowStarter.h"

// ---- sections: construction and start, the hub, quests, drops, histories, bank, promo codes, disposal

GameController::GameController() {
    // Comes before the quest runtime is built, so a runtime that reads the histories while being
    // constructed finds the saved lists and not the empty defaults.
    TakeHistories();
    // The airship station locker comes first with its feature; the amulet question is second.
    if (PlayerHooks::makeStationLocker)
        if (auto locker = PlayerHooks::makeStationLocker()) customObservers.push_back(std::move(locker));
    customObservers.push_back(std::make_shared<AmuletQuestion>());
    // A session starts with the controller and at every resume, and ends at every pause and at the quit.
    if (PlayerHooks::startGameStats) GameStats = PlayerHooks::startGameStats(this);
    // Captures keep these lambdas apart from plain functions, so each gets a removable connection.
    pause_ = InstancesManager::OnPause.Add([this](bool paused) {
        (void)this;
        if (paused) {
            if (PlayerHooks::endGameStats) PlayerHooks::endGameStats();
        } else if (PlayerHooks::startGameStats) {
            PlayerHooks::startGameStats(this);
        }
    });
    startQuit_ = InstancesManager::OnStartQuit.Add([this] {
        (void)this;
        if (PlayerHooks::endGameStats) PlayerHooks::endGameStats();
    });
    if (PlayerHooks::makeQuestRuntime) quests = PlayerHooks::makeQuestRuntime(*this);
    InitBank();
}

// The flag is set after Bind returns, so if Bind throws, the next call tries again. A second call
// after success does not bind the handlers twice.
void GameController::Init() {
    if (initialized) return;
    if (quests) quests->Bind();
    initialized = true;
}

void GameController::InitStoryline() {
    if (quests) quests->InitStoryline();
}

void GameController::InitQuests() {
    if (questsInitialized) return;
    if (quests) quests->InitQuests();
    questsInitialized = true;
}

std::shared_ptr<IQuestRecord> GameController::GetQuest(const std::string& questName) const {
    return quests ? quests->GetQuest(questName) : nullptr;
}

std::shared_ptr<DataNode> GameController::GetChainWithQuest(const std::string& questName) const {
    return quests ? quests->GetChainWithQuest(questName) : nullptr;
}

// Quests A and B give "A,B,", with the comma after the last name too. With no quest in progress
// the empty string is still sent, which replaces the earlier value under the key.
void GameController::SendActiveQuestsToPlayFab() {
    std::string value;
    for (const auto& q : questsInProgress)
        if (q) value += q->QuestName() + ",";
    if (PlayerHooks::setUserData) PlayerHooks::setUserData(QuestsInProgressKey, value, true);
}

// Completed quests are only collected during delivery; they leave questsInProgress after
// subscribers and observers have heard the event. A listener that looks at the live list meanwhile
// still finds them there. Listeners may call Notify again, since each call works on its own
// copies.
void GameController::Notify(const engine::serial::Any& source, EventType etype) {
    // A copy: listeners and completions may change the live list while the event is delivered.
    const auto inProgress = questsInProgress;
    std::vector<std::shared_ptr<IQuestRecord>> completed;
    for (const auto& quest : inProgress) {
        // The copy can be out of date: an earlier quest's handler may have dismissed or completed
        // this one, so the state is checked right before delivery.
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
        // Erases by value from the live list, not by a remembered index, because listeners may
        // have reordered or shortened it. A quest already gone is simply not found.
        std::erase(questsInProgress, quest);
        // A visible quest waits in questsCompleted to be collected; a hidden one is dismissed at
        // once and does not enter that list.
        if (quest->IsVisible())
            questsCompleted.push_back(quest);
        else
            DissmissQuest(quest);
    }
}

// Does nothing unless the record is exactly in the completed state, so a repeated call on a
// dismissed quest neither dismisses it again nor shows the message twice.
void GameController::DissmissQuest(const std::shared_ptr<IQuestRecord>& quest) {
    if (!quest || !quest->IsCompletedState()) return;
    // Copied because QuestName returns a reference into the record, and the name is still needed
    // after Dismiss has changed that record.
    const std::string name = quest->QuestName();
    quest->Dismiss(true);
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto settings = state ? state->GetModel<GameSettingsModel>(GameSettingsModel::Path) : nullptr;
    // An empty LastQuestName in the settings means no quest triggers the message.
    if (!settings || settings->LastQuestName.empty() || settings->LastQuestName != name) return;
    auto box = std::make_shared<MessageBox::Info>("ID_Text_AllQuestsCompleted");
    box->idFirstButtonText = "ID_Text_SendButton";
    box->OnFirstButtonAction = [](MessageBoxViewController::MessageBoxBag& bag) {
        if (auto* window = bag.MessageBox.Get()) window->Close();
        OptionsViewController::SendMail(LocalizationManager::GetLocalizedString("ID_Text_NewQuestsRequestLetter"), "");
    };
    MessageBox::ShowMessageBox(nullptr, box);
}

std::vector<std::string> GameController::VisibleQuestsInProgress() const {
    std::vector<std::string> names;
    for (const auto& quest : questsInProgress)
        if (quest && quest->IsVisible() && quest->IsInProgress()) names.push_back(quest->QuestName());
    return names;
}

// Works in two steps: the item is first turned into a list of (path, count) grants, then each
// grant becomes a drop from the same source position. In the shown mode the result stays empty
// even though drops were made.
std::vector<std::shared_ptr<DropData>> GameController::MakeDropFromItem(const std::shared_ptr<ItemModel>& item,
                                                                        int count, bool onlyAdd,
                                                                        ResourceAnalytics::ItemType resourceOrigin,
                                                                        const std::string& resourceOriginID) {
    std::vector<std::shared_ptr<DropData>> made;
    if (!item) return made;
    const engine::Vector3 source = DropHooks::DropSourcePosition();
    std::vector<std::pair<std::string, int>> grants;
    // Both the class and the Type must say pack; otherwise the item is dropped as a single thing
    // under its own path. For a pack the entries' own counts apply and count is not used: entries
    // of 2 and 5 give drops of 2 and 5 whether count is 1 or 3.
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
        // AddDrop takes no origin, unlike AddAndShowDrop, so it is written to the drop afterwards.
        // A null drop is left out of the result.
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

// The members start as empty lists, so they can be dereferenced even when this returns early. The
// other history methods rely on that and do not check for null.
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

// The model's flag serves as a cache of the list search. Code that adds or removes a single entry
// must therefore update both, as the two methods below do.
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
    // A hash that is not in the list leaves it unchanged.
    if (const auto at = std::find(questItemsHistory->begin(), questItemsHistory->end(), hash);
        at != questItemsHistory->end())
        questItemsHistory->erase(at);
}

// With a model the flag alone decides and the list is not searched, so the same hash can be stored
// more than once. A bare path has no flag, so there the list itself is searched.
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

// The position in the list is the sort order, so adding a known name again does not move it.
void GameController::AddCollectionToSortOrder(const std::string& collectionName) {
    if (std::find(collectionsSortOrder->begin(), collectionsSortOrder->end(), collectionName) ==
        collectionsSortOrder->end())
        collectionsSortOrder->push_back(collectionName);
}

// Overwrites the flag even on models already processed, whereas ContainsItemsHistory fills it in
// only once. Entries without a model need nothing, as they are looked up by path hash.
void GameController::ProcessQuestItemsHistory(const std::vector<std::shared_ptr<InventoryModel::Item>>& entries) {
    for (const auto& entry : entries)
        if (entry && entry->Model) entry->Model->SetContainsInHistory(HistoryHolds(entry->Model->PathHash()));
}

// ---- bank

void GameController::InitBank() {
    // Drops the earlier subscription first, so that calling InitBank again does not have each
    // purchase processed twice.
    ProductsManager::OnTransactionComplete.Remove(transaction_);
    transaction_ = ProductsManager::OnTransactionComplete.Add(
        [this](std::string status, std::string pid, ProductsManager::Product product, ViewController* source) {
            ProcessNewTransaction(status, pid, product, source);
        });
    auto* store = ProductsManager::Current();
    if (!store) return;
    // The order matters: the store is set up, then the products are added, and only then are their
    // facts loaded, so the load covers all of them. It also runs when there is no catalogue.
    store->InitStore();
    const auto catalogue = ProductShopModel::Get();
    if (catalogue) {
        for (const auto& entry : catalogue->items) {
            if (!entry || entry->ID.empty() || !entry->Enabled) continue;
            const auto type = entry->Subscription ? ProductsManager::ProductPurchaseType::Subscription
                                                  : ProductsManager::ProductPurchaseType::Consumable;
            auto product = std::make_shared<ProductsManager::ProductIdentity>(entry->SKU, entry->ID, type, entry);
            product->SetInfo(store->MakeProductInfo(*entry));
            store->AddProduct(product);
        }
    }
    store->LoadProductsInfo();
}

void GameController::ProcessNewTransaction(const std::string& status, const std::string& pid,
                                           const ProductsManager::Product& product, ViewController* source) {
    // Any status but completed ends here without a message, as does a completed one that carries
    // no product.
    if (status != ProductsManager::StatusCompleted || !product) return;
    // The player controller handles the purchase before the event goes out, so quests and
    // observers that react to it see the player after that step.
    PlayerController::Instance()->OnProductWasBought(product, source);
    Notify(engine::serial::Any(product), EventType::Purchase);
}

// ---- promo codes

bool GameController::IsValidPromoCodeName(const std::string& codeName) {
    return OptionsViewController::IsValidPromoCode(codeName);
}

namespace {
// The whole text must be one number that fits an int: "12" gives 12 and "-3" gives -3, while "", "
// 12", "+12", "12x" and a number too large for int give nothing. Callers check for a positive
// count themselves.
std::optional<int> PromoDecimal(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}
}  // namespace

// Writes the items only; Text and the two activation counts are not part of the result. An empty
// list gives an empty string, which Deserialize reads back as no items.
std::string PromoCodeData::Serialize() const {
    std::string out;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (i) out += "\r\n";
        out += Items[i].ItemPath + ";" + std::to_string(Items[i].Count);
    }
    return out;
}

PromoCodeData PromoCodeData::Deserialize(const std::string& text) {
    PromoCodeData data;
    data.Text = text;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // Steps over the two break characters. On the last line end is the text size, so start
        // passes it and the loop stops; an empty text makes one pass with an empty line, which is
        // skipped.
        start = end + 2;
        if (line.empty()) continue;
        const auto semicolon = line.find(';');
        if (semicolon == std::string::npos) throw std::runtime_error("the line \"" + line + "\" has no \";\"");
        // Takes what lies between the first and second ";": in "Coins;5;x" they are at 5 and 7, so
        // one character, "5", is read. Without a second ";" the length comes out huge and substr
        // cuts it at the end of the line.
        const std::string count = line.substr(semicolon + 1, line.find(';', semicolon + 1) - semicolon - 1);
        const auto value = PromoDecimal(count);
        if (!value) throw std::runtime_error("the count of the line \"" + line + "\" is not a decimal number");
        data.Items.push_back({line.substr(0, semicolon), *value});
    }
    return data;
}

// The lenient counterpart of Deserialize: it does not throw for a malformed line but keeps the
// item with count 0, so that ProcessPromoCode can log and skip it by its path.
PromoCodeData PromoCodeData::Parse(const std::string& text) {
    PromoCodeData data;
    data.Text = text;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        line = line.substr(first);
        const auto semicolon = line.find(';');
        // A ";" wins over blanks, so "My Item;3" keeps the path "My Item", while
        // "Items.Resources.Coins 50" splits at the space into the path and 50. With neither, gap
        // is npos: the whole line is the path and the count stays 0.
        const auto gap = semicolon != std::string::npos ? semicolon : line.find_first_of(" \t");
        Item item;
        item.ItemPath = line.substr(0, gap);
        item.Count = 0;
        if (gap != std::string::npos) {
            std::string count = line.substr(gap + 1);
            // Only the semicolon form has further parts to cut off; in the blank form everything
            // after the path must be the number, so "Coins 5 x" gives 0.
            if (semicolon != std::string::npos) count = count.substr(0, count.find(';'));
            const auto from = count.find_first_not_of(" \t");
            item.Count = from == std::string::npos ? 0 : PromoDecimal(count.substr(from)).value_or(0);
        }
        data.Items.push_back(std::move(item));
    }
    return data;
}

// Checks the name before anything else, and the refusal message leaves the refused text out of the
// log. Bad lines are dropped one by one and the remaining items are still granted. Without a game
// state no model can be found, so every line is skipped.
void GameController::ProcessPromoCode(const std::string& codeName, const std::shared_ptr<const PromoCodeData>& data) {
    if (!IsValidPromoCodeName(codeName)) {
        engine::Debug::LogError("PromoCode refused: the code name is not 1 to 32 letters, digits, \"-\" or \"_\"");
        return;
    }
    engine::Debug::Log("PromoCode used: " + codeName + ", data is " + (data ? data->Text : std::string("null")));
    if (!data) return;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    std::vector<InventoryModel::Item> items;
    for (const auto& line : data->Items) {
        // The code store is outside input: only a real item with a positive count is granted.
        const auto model = state && !line.ItemPath.empty() ? state->GetModel<ItemModel>(line.ItemPath) : nullptr;
        if (!model || line.Count < 1) {
            engine::Debug::LogError("PromoCode " + codeName + ": the line \"" + line.ItemPath +
                                    "\" names no item with a count of at least 1; it is skipped");
            continue;
        }
        items.emplace_back(model, line.Count);
    }
    // With no valid line left, no empty window is opened.
    if (items.empty()) return;
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!wm) {
        engine::Debug::LogError("PromoCode " + codeName + ": no window manager to show its items");
        return;
    }
    BoughtWindowStarter::ShowList(nullptr, std::move(items), ResourceAnalytics::ItemType::PromoCode, true, false);
}

// ---- disposal

GameController::~GameController() { ProductsManager::OnTransactionComplete.Remove(transaction_); }

// The store, pause and quit events live outside the controller and their handlers capture this, so
// they are disconnected here. DropInstance comes last, after the final use of the members.
void GameController::InternalDispose() {
    ProductsManager::OnTransactionComplete.Remove(transaction_);
    if (quests) quests->Unbind();
    OnNewQuestInProgress.Clear();
    OnQuestDismissed.Clear();
    OnQuestDismissedUncompleted.Clear();
    InstancesManager::OnPause.Remove(pause_);
    InstancesManager::OnStartQuit.Remove(startQuit_);
    GameStats.reset();
    OnNotify.Clear();
    OnQuestCompleted.Clear();
    DropInstance();
}

// The histories are kept as generic data in these two list types, so both are registered with the
// serializer.
QM_SERIALIZABLE_TYPE(std::vector<std::int32_t>);
QM_SERIALIZABLE_TYPE(std::vector<std::string>);
