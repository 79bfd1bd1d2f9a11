/*
 * Ties the player's profile, inventory, modifiers and item watcher to the rest of the game. While
 * statics are set up it registers two save checks with PlayersManager, one for the node types and
 * one for ranges. The constructor fetches the models, and Init then repairs state, starts energy,
 * links the event listeners and begins the session. Pause, resume and quit events all pass through
 * OnPause. Features that live elsewhere are reached through PlayerHooks, where a hook may be unset
 * and is then skipped. InternalDispose undoes the links.
 */
#include "PlayerController.h"

#include <climits>

#include "GameController.h"
#include "PlayerHooks.h"
#include "content/localization/LocalizationManager.h"
#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"
#include "player/drops/DropController.h"
#include "scene/InputHelper.h"

namespace {
const std::string DefaultNameId = "ID_Text_Player";

// Null when no game state exists, so the caller has to test it; the constructor turns a null into
// a PlayerProfileError.
std::shared_ptr<CurrentGameState> State() {
    return CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
}

// The profile and the inventory the controller is made from: a save that holds them as other nodes (a type
// tag lost, say) cannot start a player, and is judged unreadable at its load. Missing from both trees is
// no fault of a save.
// A model of class M at `path`, or why not: a node there of another class (or one that cannot be made at all)
// is no such model. Absent from both trees is no fault of a save.
template <class M>
std::string Requires(CurrentGameState& state, const std::string& path, const char* what) {
    const auto model = state.GetModel(path);
    if (std::dynamic_pointer_cast<M>(model)) return {};
    // A null model alone cannot tell an absent node from one that could not be made, so the save's
    // own tree is searched as well. Only a node found there counts as a fault.
    const auto saved = state.DynamicDataRoot();
    if (model || (saved && saved->Find(path))) return path + " is not " + what;
    return {};
}

// The constant exists so that its initialiser runs and registers the check without anyone calling
// it. The inventory is examined only when the profile passed, so a single reason is reported at a
// time.
[[maybe_unused]] const bool profileRequired = [] {
    PlayersManager::AddRequiredModelCheck([](CurrentGameState& state) -> std::string {
        std::string why = Requires<PlayerInfoModel>(state, PlayerInfoModel::Path, "a player profile");
        if (why.empty()) why = Requires<InventoryModel>(state, InventoryModel::Path, "an inventory");
        return why;
    });
    return true;
}();

[[maybe_unused]] const bool profileInRange = [] {
    // Unlike the check above, this one repairs the loaded models in place and returns a line of
    // text for what it changed. Models that are absent or of another class are passed over, as the
    // casts give null.
    PlayersManager::AddRangeCheck([](CurrentGameState& state) {
        std::vector<std::string> said;
        if (const auto info = std::dynamic_pointer_cast<PlayerInfoModel>(state.GetModel(PlayerInfoModel::Path)))
            info->ClampToRange(said);
        if (const auto inventory = std::dynamic_pointer_cast<InventoryModel>(state.GetModel(InventoryModel::Path)))
            for (const auto& item : inventory->Items())
                if (item && item->Count < -1) {
                    said.push_back("the count " + std::to_string(item->Count) + " of " + item->ItemName +
                                   " is past its range; it is kept at 0");
                    item->Count = 0;
                }
        return said;
    });
    return true;
}();
}  // namespace

// Once this returns, playerInfo and modifiers are not null, and the other methods use them without
// a test. A failure throws before any hook is called.
PlayerController::PlayerController() {
    const auto state = State();
    if (!state) throw PlayerProfileError("No game state for " + PlayerInfoModel::Path);
    // Not checked here, unlike the profile: UseEnergyItem and InternalDispose test the pointer
    // before using it.
    inventory = state->GetModel<InventoryModel>(InventoryModel::Path);
    // Fetched without a type so that the error below can tell a node of the wrong class from a
    // missing one.
    const auto node = state->GetModel(PlayerInfoModel::Path);
    playerInfo = std::dynamic_pointer_cast<PlayerInfoModel>(node);
    if (!playerInfo)
        throw PlayerProfileError(node ? PlayerInfoModel::Path + " is not a player profile"
                                      : PlayerInfoModel::Path + " is missing");
    if (playerInfo->PlayerName().empty())
        playerInfo->SetPlayerName(LocalizationManager::GetLocalizedString(DefaultNameId, false));
    modifiers = playerInfo->GetSafeDynamicModelData<PlayerInfoModifiers>(
        PlayerInfoModifiers::DataTypeName, [] { return std::make_shared<PlayerInfoModifiers>(); });
    if (!modifiers) modifiers = std::make_shared<PlayerInfoModifiers>();  // no attachment storage: kept unsaved
    if (PlayerHooks::ensureGiftsController) PlayerHooks::ensureGiftsController();
    // Without generic storage the watcher stays null, and Init skips StartWatch.
    if (const auto generic = state->GenericDataStorage()) inventoryWatcher = InventoryWatcher::FromStorage(*generic);
}

void PlayerController::Init() {
    if (initialized) return;
    playerInfo->CheckDressed();
    // A one-time request: the flag is cleared, then both totals are counted afresh from the hooks.
    if (playerInfo->AfterLeaderboardsUpdate) {
        playerInfo->AfterLeaderboardsUpdate = false;
        playerInfo->SetCollectionsNum(PlayerHooks::collectionsCompleted());
        playerInfo->SetTotalRating(PlayerHooks::locationsPoints());
    }
    modifiers->Init(playerInfo);
    // The stage has three answers. Known and incomplete switches the timer off; complete, or no
    // answer at all, leaves it on, so an unlinked tutorial system does not stop the refill.
    const auto tutorial7 = PlayerHooks::tutorialStageComplete("Tutorial7");
    playerInfo->EnergyTimerPermanentlyDisabled = tutorial7.has_value() && !*tutorial7;
    RepairTutorials();
    if (!playerInfo->EnergyTimerPermanentlyDisabled) SetUpEnergy();
    // The backend and push records join with their features.
    playerInfo->OnLevelChanged.Add(this, &PlayerController::playerInfo_OnLevelChanged);
    // Linked after the energy set-up, so changes made by the steps above do not reach these
    // handlers, while energy granted by the OnPause call below does.
    playerInfo->OnEnergyChanged.Add(this, &PlayerController::playerInfo_OnEnergyChanged);
    playerInfo->OnParameterChanged.Add(this, &PlayerController::playerInfo_OnParameterChanged);
    // Lambdas cannot be removed by object and method, so their connections are kept for
    // InternalDispose. Each one that captures this must be removed there, or it would call a dead
    // controller.
    pauseConn_ = InstancesManager::OnPause.Add([this](bool pause) { OnPause(pause); });
    startQuitConn_ = InstancesManager::OnStartQuit.Add([this] { OnQuit(); });
    purchaseConn_ = ProductsManager::OnPurchaseVerified.Add(
        [this](const ProductsManager::Product& product, const std::string& currency, const std::string& paymentId,
               const std::string& receipt, const std::string& signature) {
            if (product) OnPurchaseCompleted(*product, currency, paymentId, receipt, signature);
        });
    // Holds the profile weakly: the listener neither prolongs its life nor touches it after it is
    // gone.
    quitConn_ = InstancesManager::OnQuit.Add([info = std::weak_ptr(playerInfo)] {
        if (const auto p = info.lock()) p->EndSession();
    });
    if (inventoryWatcher) inventoryWatcher->StartWatch(inventory);
    amuletFinishedConn_ = modifiers->OnAmuletTimerFinished.Add(
        [this](PlayerInfoModifiers::Modifier* m) { Modifiers_OnAmuletTimerFinished(m); });
    if (PlayerHooks::startCollectionsWatcher) PlayerHooks::startCollectionsWatcher();
    if (PlayerHooks::startAchievementsWatcher) PlayerHooks::startAchievementsWatcher();
    // Runs the resume steps once without a save sync. The day's absence is judged here, before
    // StartSession opens the new session.
    OnPause(false, false);
    playerInfo->StartSession();
    initialized = true;
    if (PlayerHooks::backendIdChanged) PlayerHooks::backendIdChanged->Add(this, &PlayerController::OnPlayFabIDChanged);
    if (PlayerHooks::pushRegistered)
        PlayerHooks::pushRegistered->Add(this, &PlayerController::PushManager_OnRegistered);
    // Already logged in, the records go out now; otherwise they wait for the login event.
    // backendListening_ remembers that the listener was added, so disposal removes it only in that
    // case.
    if (PlayerHooks::backendLogged()) {
        SetupPlayfab();
    } else if (PlayerHooks::backendLoggedIn) {
        PlayerHooks::backendLoggedIn->Add(this, &PlayerController::OnPlayfabLoggedIn);
        backendListening_ = true;
    }
}

// Resets progress in which Tutorial2_0 is complete but Tutorial8 is known to be incomplete. With
// Tutorial8 complete or unknown, or Tutorial2_0 incomplete or unknown, nothing changes. The reset
// marks Tutorial2_0 incomplete, so the same condition does not hold again straight afterwards.
void PlayerController::RepairTutorials() {
    const auto t8 = PlayerHooks::tutorialStageComplete("Tutorial8");
    const auto t20 = PlayerHooks::tutorialStageComplete("Tutorial2_0");
    if (!t8.has_value() || *t8 || !t20.value_or(false)) return;
    if (!PlayerHooks::setTutorialStageComplete) return;
    PlayerHooks::setTutorialStageComplete("Tutorial2_0", false);
    if (PlayerHooks::appendTutorialChildren)
        PlayerHooks::appendTutorialChildren("Tutorial2_0", {"Tutorial5", "Tutorial6", "Tutorial7"});
    for (const char* stage : {"Tutorial2", "Tutorial5", "Tutorial6", "Tutorial7"})
        PlayerHooks::setTutorialStageComplete(stage, false);
}

// The pausing branch returns early and ignores sync, which matters only on resume.
void PlayerController::OnPause(bool pause, bool sync) {
    if (pause) {
        updateWindowWasShown = false;
        SetupNotifications();
        return;
    }
    if (PlayerHooks::cancelAllNotifications) PlayerHooks::cancelAllNotifications();
    InitVideoAdsCounters();
    // A day away refills the energy in full, also while the refill timer is switched off.
    int regained = 0;
    float delta = 0.f;
    // Comes before Sync, so the regained energy and the renewed video counters are already in the
    // profile when the save is synced.
    if (CheckLongInactiveEnergyRecover(regained, delta)) IncrementEnergy(regained, false);
    if (sync) Sync();
}

void PlayerController::InitVideoAdsCounters() {
    // The counters are refilled on first use and whenever the daily bonus is due; at other resumes
    // the remaining numbers stand, so leaving and returning does not renew them.
    if (playerInfo->VideoAdsNumInitialized && !PlayerHooks::needToShowDailyBonus()) return;
    playerInfo->VideoAdsNum = PlayerHooks::maxVideoAdsPerDay();
    playerInfo->VideoAdsHONum = PlayerHooks::maxVideoAdsHODoubleRewardsPerDay();
    playerInfo->VideoAdsNumInitialized = true;
}

void PlayerController::Sync() {
    // Without a players manager the request is dropped silently.
    if (auto* players = InstancesManager::PlayersManager()) players->Sync();
}

std::string PlayerController::GetResourceItemName(ItemModel::PriceType priceType) {
    switch (priceType) {
        case ItemModel::PriceType::Coins:
            return CoinsResource;
        case ItemModel::PriceType::Crystals:
            return CrystalsResource;
        case ItemModel::PriceType::Coupons:
            return CouponsResource;
        default:
            return {};
    }
}

// Wider than GetResourceItemName: experience and energy are resources too, though no price kind
// maps to them there. The full path has to match exactly.
bool PlayerController::IsItemResource(const std::string& itemName) {
    return itemName == XPResource || itemName == CoinsResource || itemName == CrystalsResource ||
           itemName == EnergyResource || itemName == CouponsResource;
}

// 0 is returned both for an empty resource and for a path that is no resource; IsItemResource
// tells them apart.
int PlayerController::GetResourceValueByItem(const std::string& itemName) const {
    if (itemName == XPResource) return playerInfo->Experience();
    if (itemName == CoinsResource) return playerInfo->Coins();
    if (itemName == CrystalsResource) return playerInfo->Crystals();
    if (itemName == EnergyResource) return playerInfo->Energy();
    if (itemName == CouponsResource) return playerInfo->Coupons();
    return 0;
}

int PlayerController::AddSaturated(int value, int add, const std::string& what) {
    // The cast comes before the addition, so the sum is made in 64 bits and cannot overflow. For
    // example, 2147483000 + 1000 gives 2147484000, above INT_MAX, and the result is 2147483647.
    const long long total = static_cast<long long>(value) + add;
    if (total > INT_MAX || total < INT_MIN) {
        engine::Debug::LogError(what + " would leave the 32-bit range; kept at the limit");
        return total > INT_MAX ? INT_MAX : INT_MIN;
    }
    return static_cast<int>(total);
}

// A negative count lowers the value: 50 coins and a count of -20 set 30. Energy is not held to the
// level's maximum here, unlike IncrementEnergy without force.
void PlayerController::AddResourceByItem(const InventoryModel::Item& item) {
    const std::string& n = item.ItemName;
    const int c = item.Count;
    if (n == XPResource)
        playerInfo->SetExperience(AddSaturated(playerInfo->Experience(), c, n));
    else if (n == CoinsResource)
        playerInfo->SetCoins(AddSaturated(playerInfo->Coins(), c, n));
    else if (n == CrystalsResource)
        playerInfo->SetCrystals(AddSaturated(playerInfo->Crystals(), c, n));
    else if (n == EnergyResource)
        playerInfo->SetEnergy(AddSaturated(playerInfo->Energy(), c, n));
    else if (n == CouponsResource)
        playerInfo->SetCoupons(AddSaturated(playerInfo->Coupons(), c, n));
}

// The modifiers decide whether the amulet is accepted; a refusal returns false and raises no
// ItemWasUsed event.
bool PlayerController::UseAmulet(const std::shared_ptr<AmuletItemModel>& amulet) {
    if (!modifiers->UseAmulet(amulet)) return false;
    GameController::Instance()->Notify(engine::serial::Any(amulet), GameController::EventType::ItemWasUsed);
    return true;
}

bool PlayerController::UseEnergyItem(const std::shared_ptr<EnergyItemModel>& energy) {
    if (!energy) return true;
    // The energy is handed to the drop controller rather than set on the profile here. One unit
    // then leaves the inventory, and listeners are told after both steps.
    DropController::Instance()->AddAndShowDrop(EnergyResource, energy->Energy, ResourceAnalytics::ItemType::UseItem,
                                               "Energetic");
    if (inventory) inventory->RemoveInventoryItem(energy, 1, ResourceAnalytics::ItemSpentType::Use);
    GameController::Instance()->Notify(engine::serial::Any(energy), GameController::EventType::ItemWasUsed);
    ResourceAnalytics::NewDesignEvent("Items:EnergyTools", {}, {{"Used", energy->Name()}});
    return true;
}

// Keeps each collection once, in the order of first opening. An item that is no collection piece,
// or that belongs to no known collection, is ignored.
void PlayerController::CollectionIsOpened(const std::shared_ptr<ItemModel>& item) {
    if (!item || item->Type != ItemModel::ItemType::Collection) return;
    const std::string collection = PlayerHooks::findCollectionContainingItem(item->GetFullPath());
    if (collection.empty()) return;
    auto& opened = playerInfo->CollectionsWhichOpenedYet;
    if (std::find(opened.begin(), opened.end(), collection) == opened.end()) opened.push_back(collection);
}

std::string PlayerController::GetLastOpenedCollection() const {
    const auto& opened = playerInfo->CollectionsWhichOpenedYet;
    // Opening a known collection again does not move it: after A, B and A again the answer is
    // still B.
    return opened.empty() ? std::string() : opened.back();
}

bool PlayerController::IsDefaultPlayerName() const {
    const std::string& name = playerInfo->PlayerName();
    // Compares with the same localised string that the constructor stores for an empty name.
    return name.empty() || name == LocalizationManager::GetLocalizedString(DefaultNameId, false);
}

bool PlayerController::IsAvatarsShouldBeUpdated() const { return PlayerHooks::avatarsShouldBeUpdated(); }

// Outside events are unlinked first, then the controller's own are cleared. DropInstance stays
// last, after every step that uses the members.
void PlayerController::InternalDispose() {
    // -1 means that no delayed send is pending.
    if (playFabSendCallID != -1) engine::TweenEngine::cancel(playFabSendCallID);
    if (PlayerHooks::backendLoggedIn && backendListening_)
        PlayerHooks::backendLoggedIn->Remove(this, &PlayerController::OnPlayfabLoggedIn);
    if (PlayerHooks::backendIdChanged)
        PlayerHooks::backendIdChanged->Remove(this, &PlayerController::OnPlayFabIDChanged);
    if (PlayerHooks::pushRegistered)
        PlayerHooks::pushRegistered->Remove(this, &PlayerController::PushManager_OnRegistered);
    PlayersManager::OnSaveWasLoaded.Remove(afterSyncConn_);
    if (syncedConn_) {
        // The sync's end would no longer reach us: the input must not stay locked.
        PlayersManager::OnSaveWasLoaded.Remove(syncedConn_);
        InputHelper::HideActivityView();
    }
    if (inventory) inventory->ClearEvents();
    // Clearing the model's events also covers the listeners Init added to it, which is why they
    // are not removed one by one; the same goes for the amulet listener on the modifiers below.
    playerInfo->ClearEvents();
    modifiers->ClearEvents();
    InstancesManager::OnPause.Remove(pauseConn_);
    InstancesManager::OnStartQuit.Remove(startQuitConn_);
    InstancesManager::OnQuit.Remove(quitConn_);
    ProductsManager::OnPurchaseVerified.Remove(purchaseConn_);
    if (energyTimer) UnlinkTimerEvents(*energyTimer);
    OnEnergyTimerFinished.Clear();
    OnEnergyTimerTick.Clear();
    OnEnergyTimerCreated.Clear();
    OnItemWasBought.Clear();
    DropInstance();
}

bool EnergyItemModel::Use() {
    // The item must be owned by a shared_ptr, or shared_from_this throws. The local pointer also
    // keeps it alive while UseEnergyItem takes it out of the inventory.
    auto self = std::static_pointer_cast<EnergyItemModel>(shared_from_this());
    return PlayerController::Instance()->UseEnergyItem(self);
}
