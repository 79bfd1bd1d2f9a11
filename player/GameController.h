#pragma once
// The game controller as the game-event hub: every gameplay fact is reported to Notify, which offers it to
// the quests in progress, to the OnNotify subscribers and to the built-in observers, in that order, and
// then moves the quests it completed on. Delivery is synchronous; nothing is queued or remembered.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "IObserver.h"
#include "IQuestRecord.h"
#include "InventoryModel.h"
#include "ItemModel.h"
#include "ResourceAnalytics.h"
#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"

#include "IQuestRuntime.h"
#include "products/ProductsManager.h"

class DropData;
class GamePlayingStatsData;
class ViewController;

// A promo code's content: its activation counts and one (item path, count) per line of its text.
struct PromoCodeData {
    struct Item {
        std::string ItemPath;  // a dotted data path ("Items.Resources.Coins")
        int Count = 1;
    };
    int Count = 1;          // activations left in total
    int PersonalCount = 1;  // activations one player may make
    std::vector<Item> Items;
    std::string Text;  // as the code store gave it

    // The code store's text: "path;count" per item, joined by CR LF, no break after the last.
    std::string Serialize() const;
    // The code store's text read strictly: lines split at CR LF, empty ones dropped, each "path;count"
    // (further ";" parts ignored). Throws std::runtime_error naming the first bad line.
    static PromoCodeData Deserialize(const std::string& text);
    // Any line break, and "path;count" or "path count" per line (gift codes give the latter); unreadable
    // counts are 0, so the grant skips them and logs.
    static PromoCodeData Parse(const std::string& text);
};

class GameController : public LogicControllerSingleton<GameController> {
public:
    using EventType = GameEventType;

    GameController();
    // A controller replaced before its disposal ran (or set up again after it) still leaves the store's event.
    ~GameController() override;

    // (source, event type); subscribers come and go at any time, a new one hears the next event.
    engine::Event<engine::serial::Any, EventType> OnNotify;
    engine::Event<std::shared_ptr<IQuestRecord>> OnQuestCompleted;
    engine::Event<std::shared_ptr<IQuestRecord>> OnNewQuestInProgress;
    engine::Event<std::shared_ptr<IQuestRecord>> OnQuestDismissed;
    engine::Event<std::shared_ptr<IQuestRecord>> OnQuestDismissedUncompleted;

    static inline const std::string QuestsInProgressKey = "QuestsInProgress";

    // The session statistics; null while the statistics feature is not linked in.
    std::shared_ptr<GamePlayingStatsData> GameStats;

    std::vector<std::shared_ptr<IQuestRecord>> questsInProgress;
    std::vector<std::shared_ptr<IQuestRecord>> questsCompleted;
    std::shared_ptr<IQuestRecord> rootQuest;

    // The start in the town: the timer registry, the idle monitor, the quest handlers. Once.
    void Init();
    bool Initialized() const { return initialized; }
    // The storyline brought in line with the shipped quests; run by the start-up load.
    void InitStoryline();
    // The quests start; when the town's interface starts. Once.
    void InitQuests();
    bool QuestsInitialized() const { return questsInitialized; }
    IQuestRuntime* Quests() const { return quests.get(); }
    std::shared_ptr<IQuestRecord> GetQuest(const std::string& questName) const;
    std::shared_ptr<DataNode> GetChainWithQuest(const std::string& questName) const;
    // The backend key "QuestsInProgress": every quest name in progress followed by ",".
    void SendActiveQuestsToPlayFab();

    // ---- bank and promo codes
    // Registers the enabled catalogue entries with the store and loads their facts.
    void InitBank();
    void ProcessNewTransaction(const std::string& status, const std::string& pid,
                               const ProductsManager::Product& product, ViewController* source);
    // 1 to 32 ASCII letters, digits, "-" or "_".
    static bool IsValidPromoCodeName(const std::string& codeName);
    // Grants the code's items at once in one received-items window; null data (refused) grants nothing.
    static void ProcessPromoCode(const std::string& codeName, const std::shared_ptr<const PromoCodeData>& data);

    // ---- the quest balance simulation, a developer tool: only its driver and tests set the flag
    // While set, quest tasks touch only saved records, never the map, and a hub built then loads no quest
    // data (the driver reads its own).
    static bool IsSimulation() { return simulation; }
    static void SetSimulation(bool on) { simulation = on; }

    // Errors of quests, listeners and observers reach the caller.
    void Notify(const engine::serial::Any& source, EventType etype);
    // Dismisses a record waiting to be collected as completed; the last quest of the storyline then shows
    // the all-quests-completed message.
    void DissmissQuest(const std::shared_ptr<IQuestRecord>& quest);
    // The names of the visible quests in progress, in list order.
    std::vector<std::string> VisibleQuestsInProgress() const;

    // Drops of the item (of each content entry for a pack) near the camera zoomer, the origin without one.
    // onlyAdd: recorded, not shown, and returned; otherwise shown at once and none returned.
    static std::vector<std::shared_ptr<DropData>> MakeDropFromItem(const std::shared_ptr<ItemModel>& item, int count,
                                                                   bool onlyAdd,
                                                                   ResourceAnalytics::ItemType resourceOrigin,
                                                                   const std::string& resourceOriginID);

    // ---- quest histories (saved generic data)
    static inline const std::string QuestItemsHistoryName = "QuestItemsHistory";
    static inline const std::string QuestMonstersHistoryName = "QuestMonstersHistory";
    static inline const std::string CollectionsSortOrderName = "CollectionsSortOrder";

    // Path hashes of items quests asked for or handed out, in order of addition (repeats allowed).
    const std::vector<std::int32_t>& QuestItemsHistory() const { return *questItemsHistory; }
    // Monster node paths quests asked to defeat or placed, without repeats.
    const std::vector<std::string>& QuestMonstersHistory() const { return *questMonstersHistory; }
    // Collection names in storyline order, without repeats.
    const std::vector<std::string>& CollectionsSortOrder() const { return *collectionsSortOrder; }

    // With a model its flag is consulted (and first set from the list when never processed); without one,
    // the hash of the entry's path.
    bool ContainsItemsHistory(const InventoryModel::Item& item);
    // Takes the first occurrence out; a model's flag is cleared.
    void RemoveQuestItemFromHistory(const InventoryModel::Item& item);
    // A model not yet flagged is appended once and flagged; a bare path only when its hash is absent.
    void AddItemToHistory(const InventoryModel::Item& item);
    void AddMonsterToHistory(const std::string& npcPath);
    void AddCollectionToSortOrder(const std::string& collectionName);
    void ClearQuestItemsHistory() { questItemsHistory->clear(); }
    void ClearQuestMonstersHistory() { questMonstersHistory->clear(); }
    void ClearCollectionsSortOrder() { collectionsSortOrder->clear(); }
    // Sets every given entry's model flag from the list (the items the collections need).
    void ProcessQuestItemsHistory(const std::vector<std::shared_ptr<InventoryModel::Item>>& entries);

    // Built by the constructor in a fixed order; never changed afterwards.
    const std::vector<std::shared_ptr<IObserver>>& CustomObservers() const { return customObservers; }

protected:
    void InternalDispose() override;

private:
    static inline bool simulation = false;
    void TakeHistories();
    bool HistoryHolds(std::int32_t hash) const;

    std::vector<std::shared_ptr<IObserver>> customObservers;
    std::shared_ptr<IQuestRuntime> quests;
    bool questsInitialized = false;
    engine::Connection transaction_{};
    std::shared_ptr<std::vector<std::int32_t>> questItemsHistory = std::make_shared<std::vector<std::int32_t>>();
    std::shared_ptr<std::vector<std::string>> questMonstersHistory = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> collectionsSortOrder = std::make_shared<std::vector<std::string>>();
    bool initialized = false;
    engine::Connection pause_{}, startQuit_{};
};
