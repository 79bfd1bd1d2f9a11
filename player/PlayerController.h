#pragma once
// The player's logic controller: the links to the profile, the inventory and the rule modifiers, the
// new-item watcher, and the resource, collection and item-use operations. Made on first use; the town's
// start runs Init once its interface stands.
#include <functional>
#include <memory>
#include <string>

#include "AmuletItemModel.h"
#include "EnergyItemModel.h"
#include "InventoryModel.h"
#include "InventoryWatcher.h"
#include "PlayerInfoModel.h"
#include "PlayerInfoModifiers.h"
#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"
#include "player/products/ProductsManager.h"

// The profile node is missing or of another type: the game cannot run without it.
class PlayerProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ViewController;
class ITimeGate;

class PlayerController : public LogicControllerSingleton<PlayerController> {
public:
    static inline const std::string XPResource = "Items.Resources.XP";
    static inline const std::string CoinsResource = "Items.Resources.Coins";
    static inline const std::string CrystalsResource = "Items.Resources.Crystals";
    static inline const std::string EnergyResource = "Items.Resources.Energy";
    static inline const std::string CouponsResource = "Items.Resources.Coupons";
    static inline const std::string SubscriptionProductName = "SubscriptionV2";

    // Throws PlayerProfileError when "Player.PlayerInfo" is missing or not a profile.
    PlayerController();

    engine::Event<> OnEnergyTimerFinished;
    engine::Event<Timer*> OnEnergyTimerTick;
    engine::Event<> OnEnergyTimerCreated;
    engine::Event<std::shared_ptr<ItemModel>, int> OnItemWasBought;

    const std::shared_ptr<InventoryModel>& Inventory() const { return inventory; }
    const std::shared_ptr<::InventoryWatcher>& InventoryWatcher() const { return inventoryWatcher; }
    const std::shared_ptr<PlayerInfoModel>& PlayerInfo() const { return playerInfo; }
    const std::shared_ptr<PlayerInfoModifiers>& Modifiers() const { return modifiers; }
    const std::shared_ptr<Timer>& EnergyTimer() const { return energyTimer; }
    bool Initialized() const { return initialized; }

    // Once; later calls do nothing.
    void Init();

    // "" for price kinds that are not resources.
    static std::string GetResourceItemName(ItemModel::PriceType priceType);
    static bool IsItemResource(const std::string& itemName);
    int GetResourceValueByItem(const std::string& itemName) const;
    // Adds the count to the profile value the path names (nothing for other paths); a total past the 32-bit
    // range stays at the limit.
    void AddResourceByItem(const InventoryModel::Item& item);
    bool UseAmulet(const std::shared_ptr<AmuletItemModel>& amulet);
    // Always true.
    bool UseEnergyItem(const std::shared_ptr<EnergyItemModel>& energy);

    void CollectionIsOpened(const std::shared_ptr<ItemModel>& item);
    std::string GetLastOpenedCollection() const;

    bool IsDefaultPlayerName() const;
    bool IsAvatarWasChosen() const { return playerInfo->Avatar() != PlayerInfoModel::AvatarType::None; }
    bool IsAvatarsShouldBeUpdated() const;
    // ---- the start-up windows; each runs `next` when its window closes, or at once when it has none
    using Next = std::function<void()>;
    // Runs the factory; `next` (may be empty) runs when the window it returns closes, or at once when it
    // returns none. Returns the window.
    template <class T, class Factory>
    static T* ProcessWindow(Factory&& factory, Next next) {
        T* window = factory();
        RunOnClose(window, std::move(next));
        return window;
    }
    // `next` once the window closes; at once without a window.
    static void RunOnClose(ViewController* window, Next next);
    // The avatar selector while the profile has no avatar.
    ViewController* ShowAvatarWindowIfNeeded(Next next);
    // One congratulation per level gained since the last passed one, lowest first; closing one pays the
    // level's reward and marks the level passed. `next` runs when the last has closed.
    ViewController* ShowCongratulationWindowsIfNeeded(Next next);
    ViewController* ShowDailyBonusIfNeeded(Next next);
    // Once per foreground period, when online and the store has a newer version.
    ViewController* ShowUpdateViewIfAvailable(Next next);
    // Each opens and shows its window when due and returns it, else null.
    ViewController* ProcessAvatarWindow();
    ViewController* ProcessDailyBonusWindow();
    ViewController* ProcessUpdateAvailableWindow();
    // The first window of the congratulation chain (the others follow as each closes), or null.
    ViewController* ProcessCongratulationsWindow();
    // The rate-me prompt, unless the game was rated or the level is below the ads settings' start level.
    ViewController* ProcessRateMeWindow();
    bool IsUpdateAvailable() const;
    bool CongratulationChainOpen() const { return congratulationChainOpen_; }

    bool IsPlayerNameWindowWasAppear() const { return playerInfo->IsPlayerNameWindowAppearing(); }
    void PlayerNameWindowAppearing() { playerInfo->SetIsPlayerNameWindowAppearing(true); }

    void OnPause(bool pause) { OnPause(pause, true); }
    void OnPause(bool pause, bool sync);
    void OnQuit() { OnPause(true, true); }
    void InitVideoAdsCounters();
    void Sync();

    // ---- real-money products and the subscription
    // A completed real-money purchase: the no-ads mark, the bought window (the subscription's own window
    // for a subscription), then the save.
    void OnProductWasBought(const ProductsManager::Product& product, ViewController* source);
    // Grants a subscription entry: energy topped up, the pack's entries but the last applied at once, the
    // last one (an amulet) used for as long as the store says the subscription runs.
    void ProcessSubscription(const std::shared_ptr<ProductShopModel::Item>& data);
    // The last entry of the entry's pack when it is an amulet, else null.
    static std::shared_ptr<AmuletItemModel> GetAmuletFromSubscription(
        const std::shared_ptr<ProductShopModel::Item>& subscription);
    std::vector<std::shared_ptr<AmuletItemModel>> GetSubscriptionAmulets() const;
    bool IsSubscriptionAmuletActive(std::shared_ptr<AmuletItemModel>& amulet) const;
    std::shared_ptr<ProductShopModel::Item> GetActiveSubscription() const { return nullptr; }
    // Asks the store to refresh the subscription products, once they are loaded.
    void FetchSubscription();
    void UpdateSubscriptionStatus(bool res, const std::string& err) {}
    void Modifiers_OnAmuletTimerFinished(PlayerInfoModifiers::Modifier* modifier);
    // Subscription refreshes asked for (FetchSubscription runs that reached the store).
    int SubscriptionFetches() const { return subscriptionFetches; }

    // ---- local notifications, scheduled at every pause and at the quit, cancelled at every resume
    void SetupNotifications();
    // A local time (milliseconds since year 1) at 22:00 or later, or before 09:00.
    static bool IsNightTime(std::int64_t localMs);
    // The delay, in seconds from now, that moves a notification due `delta` seconds from now out of the
    // night to 09:00.
    static float SkipNight(float delta);
    // The quests' hidden time gates that open real-money offers.
    std::vector<std::shared_ptr<ITimeGate>> GetProxiesWithOffers() const;
    // `text` with "{0}" replaced by `argument`; a text with any other placeholder is used as it stands.
    static std::string FormatNotificationText(const std::string& text, const std::string& argument);

    // ---- analytics and backend records
    // The "Action" of an item income by its origin ("" for ScratchCard and later origins).
    static std::string ItemIncomeAction(ResourceAnalytics::ItemType origin);
    std::vector<engine::services::AnalyticsParameter> CommonItemAnalyticsData() const;
    void SendNewItemAnalytic(const std::string& itemName, int count, ResourceAnalytics::ItemType origin);
    // After a purchase in the game's own currencies; only in play.
    void SendItemAnalytic(const InventoryModel::Item& item, int count);
    void SendItemAnalytic(std::vector<engine::services::AnalyticsParameter>& params,
                          const std::shared_ptr<ItemModel>& model, int count);
    // A real-money payment went through. The receipt and its signature go to the attribution service only,
    // never to the log.
    void OnPurchaseCompleted(const ProductsManager::ProductIdentity& prod, const std::string& isoCurrencyCode,
                             const std::string& transactionID, const std::string& receipt,
                             const std::string& signature);
    // Statistics, then the public card; only while logged in to the backend.
    void SetUserParamsOnPlayfab();
    void SetUserCardOnPlayfab();
    // A successful login sends every record once (and stops listening); a failed one changes nothing.
    void OnPlayfabLoggedIn(bool res);
    // Only while logged in: the display name either way, the statistics and the card, the push id, the
    // analytics user data, and the avatar statistic once after the citizens update.
    void SetupPlayfab();
    // Asks the backend to show the player's own (not the default) name.
    void SetUserNameOnPlayfab();
    // The public "PushID" (friends read it), when there is one.
    void SetUserPushIDOnPlayfab();
    // Another account was linked: the records again, and a save sync after the one running, if any.
    void OnPlayFabIDChanged(const std::string& id);
    // A sync with the activity view shown until its save has loaded.
    void SyncAfterIDChange();
    void OnSynced();
    void PushManager_OnRegistered(bool registered, const std::string& userID);
    void AchievementsManager_OnConnected(bool connected, const std::string& serviceUserName);
    void SetUserDataOnDevToDev();
    // Syncs started by id changes (each shows the activity view until its save has loaded).
    int IdChangeSyncs() const { return idChangeSyncs_; }
    bool WaitingForIdChangeSync() const { return idChangeSyncPending_; }

    // Saturating 32-bit addition; an overflow is logged with `what`.
    static int AddSaturated(int value, int add, const std::string& what);

    // ---- energy and its refill timer (one unit per recovery period while below the level's maximum)
    static inline const std::string EnergyTimerName = "Energy";
    // Without `force` the result never passes the maximum, and nothing changes at or above it.
    void IncrementEnergy(int increment, bool force,
                         ResourceAnalytics::ItemType resourceOrigin = ResourceAnalytics::ItemType::Unknown);
    // Switches the refill on and counts `delta` seconds from now.
    void StartEnergyTimer(float delta);
    // Raises OnEnergyTimerFinished (the old timer's end), then OnEnergyTimerCreated.
    void CreateEnergyTimer(float duration);
    // Raises OnEnergyTimerFinished also when no timer ran.
    void StopEnergyTimer();
    void StopEnergyTimerPermanently();
    // After a day's absence: the level's maximum to add, and true (the flag is cleared).
    bool CheckLongInactiveEnergyRecover(int& energyRecovered, float& delta);
    // The units regained since the timer last started, and the seconds of the next countdown.
    void CalcFinishedEnergyTimerParameters(int& energyRecovered, float& delta);
    // Seconds per unit with the modifiers; 0 (logged once) when the data gives no usable period.
    float EnergyRecoveryPeriod();

    // ---- level-ups: each level's reward is paid once, in order
    void ApplyLevelUpReward(int level);
    void CongratulationViewController_OnWindowClosed(ViewController* window);

    // ---- buying and charging
    using BuyCallback = std::function<void(bool)>;
    bool IsItemCanBeBought(const InventoryModel::Item& item) const;
    bool IsEnoughMoney(const InventoryModel::Item& item) const;
    bool ChargeForItem(const InventoryModel::Item& item);
    // Reports through onComplete (may be empty) exactly once: real money through the store, a rewarded
    // video, or a charge in coins, crystals or nothing followed by the grant of `count` units.
    void BuyItem(const InventoryModel::Item& item, BuyCallback onComplete, ViewController* source, int count = 1);
    void AddBoughtItemToInventory(const std::shared_ptr<ItemModel>& item, int count, bool fireCallback);
    void AddBoughtItemToInventory(const std::string& item, int count, bool fireCallback);
    // The shop's entry for the item at its current price (inflation by earlier purchases, the amulets'
    // factor); null (logged) while no shop is linked in.
    std::shared_ptr<InventoryModel::Item> GetShopModelItem(const InventoryModel::Item& item) const;
    static inline const std::string ItemBoughtLog = "Item bought:";
    static constexpr float BuyLimitSeconds = 86400.f;

protected:
    void InternalDispose() override;

private:
    void RepairTutorials();
    void SetUpEnergy();
    void LinkTimerEvents();
    void energyTimer_OnTick(Timer* t);
    void energyTimer_OnTimerFinished(Timer* t);
    void playerInfo_OnEnergyChanged();
    void playerInfo_OnLevelChanged();
    void playerInfo_OnParameterChanged(PlayerInfoModel::ParameterType param, int diff);
    void UnlinkTimerEvents(Timer& timer);
    ViewController* StartCongratulationChain(Next next);
    void BuyForMoney(const InventoryModel::Item& item, BuyCallback onComplete, ViewController* source);
    void BuyForVideo(const InventoryModel::Item& item, BuyCallback onComplete, int count);
    void BuyForCurrency(const InventoryModel::Item& item, BuyCallback onComplete, int count);
    void CountPurchase(ItemModel& model);

    std::shared_ptr<InventoryModel> inventory;
    std::shared_ptr<::InventoryWatcher> inventoryWatcher;
    std::shared_ptr<PlayerInfoModel> playerInfo;
    std::shared_ptr<PlayerInfoModifiers> modifiers;
    std::shared_ptr<Timer> energyTimer;
    bool updateWindowWasShown = false;
    int playFabSendCallID = -1;
    bool initialized = false;
    engine::Connection pauseConn_{}, startQuitConn_{}, quitConn_{};
    engine::Connection amuletFinishedConn_{}, purchaseConn_{};
    int subscriptionFetches = 0;
    // The timer whose finish is being handled: stopping it again from inside its own finish is skipped.
    Timer* finishingTimer_ = nullptr;
    bool periodErrorLogged_ = false;
    bool congratulationChainOpen_ = false;
    // The save-loaded listeners of an id change: one waiting for the running sync, one for its own sync.
    engine::Connection afterSyncConn_{}, syncedConn_{};
    bool idChangeSyncPending_ = false;
    int idChangeSyncs_ = 0;
    bool backendListening_ = false;
};
