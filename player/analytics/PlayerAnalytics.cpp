// The player controller's analytics and backend records: level-ups, item income, and the statistics and
// public card sent to the backend at most once per frame.
#include <iomanip>
#include <sstream>

#include "core/state/CurrentGameState.h"
#include "core/timers/Timer.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/Attribution.h"
#include "platform/tween/TweenEngine.h"
#include "player/AdditionalAnalyticsData.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

using engine::services::AnalyticsParameter;

namespace {
// Joins the names of the visible quests in progress, each followed by a space, so quests A and B
// give "A B " with a trailing space. With no GameController the result is empty, which
// AddCurrentQuests reads as nothing to report.
std::string CurrentQuests() {
    std::string out;
    if (!GameController::IsExists()) return out;
    for (const auto& name : GameController::Instance()->VisibleQuestsInProgress()) out += name + " ";
    return out;
}

// An empty list adds no parameter at all, so events sent without a running quest lack the "Current
// Quests" key instead of carrying a blank value.
void AddCurrentQuests(std::vector<AnalyticsParameter>& params) {
    if (const auto quests = CurrentQuests(); !quests.empty()) params.push_back({"Current Quests", quests});
}

// The enum's number is the index into the table, so the names must stay in the order of
// ItemModel::PriceType. A value past the end is sent as its number: 2 gives "Crystals", 7 gives
// "7".
std::string PriceName(ItemModel::PriceType t) {
    static const char* const names[] = {"None", "Coins", "Crystals", "Money", "Free", "Coupons", "Ads"};
    const int i = static_cast<int>(t);
    // The table size is cast to int to keep the comparison signed; a negative value then fails the
    // first test and is also sent as a number.
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}

// Works like PriceName, with 21 names for the values 0 to 20. A type added to the enum without a
// name here is reported as a bare number, such as "21", and one inserted in the middle shifts the
// names after it.
std::string TypeName(ItemModel::ItemType t) {
    static const char* const names[] = {
        "HOTool",     "Weapon",       "LocationKey",         "Collection",         "Amulets",
        "Other",      "Energetic",    "Resources",           "AvatarHair",         "AvatarHat",
        "AvatarTop",  "AvatarBottom", "AvatarBoots",         "AvatarAccessory",    "AvatarGender",
        "Potion",     "ItemPack",     "MiraclesRequirement", "CollectionsCharger", "PlayerRoom",
        "ScratchCard"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}
}  // namespace

// Folds the many origins into a few coarse groups for the "Action" parameter. SendNewItemAnalytic
// sends the exact origin beside it as "ActionDetail", so origins sharing a group can still be told
// apart: Ads and Timer both give "RewardOthers" but keep their own detail.
std::string PlayerController::ItemIncomeAction(ResourceAnalytics::ItemType origin) {
    using T = ResourceAnalytics::ItemType;
    switch (origin) {
        // An unknown origin is counted together with NPC rewards, not with the empty result of the
        // default branch.
        case T::Unknown:
        case T::NPC:
            return "RewardByWins";
        case T::NewExpLevel:
        case T::Achieve:
        case T::FB:
        case T::DailyBonus:
        case T::Ads:
        case T::Timer:
        case T::PromoCode:
        case T::MiracleReward:
            return "RewardOthers";
        case T::Quest:
        case T::Tutorial:
            return "RewardByQuest";
        case T::UseItem:
        case T::Collection:
            return "Use";
        case T::Buy:
        case T::SmartOffer:
        case T::SpecialOfferQuest:
        case T::Subscription:
            return "Buy";
        case T::Craft:
            return "RewardByCraft";
        case T::GuildTaskRewards:
            return "GuildTaskRewards";
        case T::TournamentRewards:
            return "TournamentRewards";
        case T::DailyTasksRewards:
            return "DailyTasksRewards";
        case T::DailyTasksMainRewards:
            return "DailyTasksMainRewards";
        default:
            return "";  // ScratchCard and any later origin
    }
}

// The values are read from the profile at the moment of the call, so whether the balances are
// those before or after a purchase depends on when the caller asks.
std::vector<AnalyticsParameter> PlayerController::CommonItemAnalyticsData() const {
    std::vector<AnalyticsParameter> params{{"Level", double(playerInfo->Level())},
                                           {"Energy", double(playerInfo->Energy())},
                                           {"Coins", double(playerInfo->Coins())},
                                           {"Crystals", double(playerInfo->Crystals())}};
    AddCurrentQuests(params);
    return params;
}

// Sends one "ItemIncome" event for items gained in any way, bought ones included. There is no
// isPlaying check here; SendItemAnalytic makes that check before it comes this way.
void PlayerController::SendNewItemAnalytic(const std::string& itemName, int count, ResourceAnalytics::ItemType origin) {
    std::vector<AnalyticsParameter> params{{"Name", itemName},
                                           {"Count", double(count)},
                                           {"ActionDetail", ResourceAnalytics::Name(origin)},
                                           {"Action", ItemIncomeAction(origin)},
                                           {"Level", double(playerInfo->Level())},
                                           {"Coins", double(playerInfo->Coins())},
                                           {"Crystals", double(playerInfo->Crystals())}};
    AddCurrentQuests(params);
    ResourceAnalytics::NewCustomEvent("ItemIncome", std::move(params));
}

// Reports a bought item. With a model three events go out in order: "InAppPurchase" and
// "ItemIncome" from the overload below, then "ItemBought" here. Without a model there is no
// "InAppPurchase", and "ItemBought" carries the item name but no cost.
void PlayerController::SendItemAnalytic(const InventoryModel::Item& item, int count) {
    if (!engine::Application::isPlaying()) return;
    auto params = CommonItemAnalyticsData();
    if (item.Model) {
        // The overload takes params by reference and appends the name and cost to it, so the
        // "ItemBought" event sent at the end includes them.
        SendItemAnalytic(params, item.Model, count);
    } else {
        // The item came without its model, so it is looked up by name, and only to give the income
        // event the model's name. If there is no game state or no such model, the raw item name is
        // used.
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        const auto model = state ? state->GetModel<ItemModel>(item.ItemName) : nullptr;
        SendNewItemAnalytic(model ? model->Name() : item.ItemName, count, ResourceAnalytics::ItemType::Buy);
        params.push_back({"ItemName", item.ItemName});
    }
    ResourceAnalytics::NewCustomEvent("ItemBought", std::move(params));
}

void PlayerController::SendItemAnalytic(std::vector<AnalyticsParameter>& params,
                                        const std::shared_ptr<ItemModel>& model, int count) {
    // A null model leaves params untouched and sends nothing.
    if (!model) return;
    const std::string price = PriceName(model->PriceResource);
    params.push_back({"ItemName", model->Name()});
    // The price is the model's own and is not multiplied by count: three pieces of an item priced
    // 50 are sent as Amount 3 and Price 50.
    params.push_back({"ItemCost", double(model->Price)});
    params.push_back({"TypeItemCost", price});
    ResourceAnalytics::NewCustomEvent("InAppPurchase", {{"Id", model->Name()},
                                                        {"Type", TypeName(model->Type)},
                                                        {"Amount", double(count)},
                                                        {"Price", double(model->Price)},
                                                        {"Currency", price}});
    SendNewItemAnalytic(model->Name(), count, ResourceAnalytics::ItemType::Buy);
}

// Reports a real-money purchase three ways: the "RealPayment" event with the transaction, the
// "PurchaseCompleted" event with the player's state, and the attribution service, which alone
// receives the receipt and signature.
void PlayerController::OnPurchaseCompleted(const ProductsManager::ProductIdentity& prod,
                                           const std::string& isoCurrencyCode, const std::string& transactionID,
                                           const std::string& receipt, const std::string& signature) {
    // Product info may be absent; the purchase is still reported, with a price of 0 and, for
    // attribution, an empty currency code.
    const float price = prod.info ? prod.info->Price : 0.f;
    ResourceAnalytics::NewCustomEvent(
        "RealPayment",
        {{"TransactionId", transactionID}, {"Price", double(price)}, {"SKU", prod.SKU}, {"Currency", isoCurrencyCode}});
    std::vector<AnalyticsParameter> params{{"Purchase", prod.SKU},
                                           {"Price", double(price)},
                                           {"Level", double(playerInfo->Level())},
                                           {"Energy", double(playerInfo->Energy())},
                                           {"Coins", double(playerInfo->Coins())},
                                           {"Crystals", double(playerInfo->Crystals())}};
    AddCurrentQuests(params);
    // The division is done in double, so the fraction survives: a total of 5400000 is sent as 1.5.
    params.push_back({"Time played", double(playerInfo->TotalTimePlayed()) / 3600000.0});
    ResourceAnalytics::NewCustomEvent("PurchaseCompleted", std::move(params));
    // Attribution gets the currency code from the product info, while "RealPayment" uses the
    // isoCurrencyCode passed in.
    engine::services::Attribution::SendPurchase(prod.SKU, price, prod.info ? prod.info->CurrencyCode : std::string(),
                                                receipt, signature);
}

// Runs on a change of any profile parameter. The game controller is notified first, even when the
// application is not playing; the analytics and the backend call that follow need play mode.
void PlayerController::playerInfo_OnParameterChanged(PlayerInfoModel::ParameterType param, int) {
    if (GameController::IsExists())
        GameController::Instance()->Notify(engine::serial::Any(playerInfo),
                                           GameController::EventType::PlayerParameterChanged);
    if (!engine::Application::isPlaying()) return;
    if (param == PlayerInfoModel::ParameterType::Level) {
        Timer::OnTimersUpdate();
        // The time is read once, so the LeadTime sent and the LastLevelUpTime stored refer to the
        // same instant and consecutive intervals join without a gap.
        const std::int64_t now = Timer::CurSystemTime();
        std::vector<AnalyticsParameter> params{{"Level", double(playerInfo->Level())},
                                               {"Energy", double(playerInfo->Energy())},
                                               {"Coins", double(playerInfo->Coins())},
                                               {"Crystals", double(playerInfo->Crystals())},
                                               {"PlayTimeInMinutes", double(PlayerHooks::playTimeInMinutes())}};
        AddCurrentQuests(params);
        if (const auto data = AdditionalAnalyticsData::Get()) {
            // Zero means no earlier level-up was recorded. LeadTime is then left out, since it
            // would otherwise be measured from time zero. With a last time of 1000000 and now at
            // 8200000 it is 2.0.
            if (data->LastLevelUpTime != 0)
                params.push_back({"LeadTime", double(now - data->LastLevelUpTime) / 3600000.0});
            data->LastLevelUpTime = now;
        }
        ResourceAnalytics::NewCustomEvent("LevelUP", std::move(params));
        engine::Debug::Log("LevelUp: " + std::to_string(playerInfo->Level()) +
                           ", Coins:" + std::to_string(playerInfo->Coins()) +
                           ", Crystals:" + std::to_string(playerInfo->Crystals()));
    }
    // However many values change in a frame, the backend hears once, a frame later.
    if (playFabSendCallID != -1) engine::TweenEngine::cancel(playFabSendCallID);
    // The ID is kept so that the next change can cancel this call and start a new one. The lambda
    // holds a plain pointer to this controller, so the controller must still exist when the call
    // runs.
    playFabSendCallID = engine::TweenEngine::delayedCall([this] { SetUserParamsOnPlayfab(); }, 1).uniqueId();
}

void PlayerController::SetUserParamsOnPlayfab() {
    // Cleared first, even if nothing is sent below, because the delayed call has now run and its
    // ID must not be cancelled later.
    playFabSendCallID = -1;
    // Changes made before login are not queued. Nothing is lost, because SetupPlayfab calls this
    // method after login and the current values are read then.
    if (!PlayerHooks::backendLogged() || !PlayerHooks::setUserStatistic) return;
    const std::pair<const char*, int> stats[] = {{"Level", playerInfo->Level()},
                                                 {"Experience", playerInfo->Experience()},
                                                 {"Energy", playerInfo->Energy()},
                                                 {"Crystals", playerInfo->Crystals()},
                                                 {"RoomRating", 0 /* the player room keeps no rating in this build */},
                                                 {"Rating", playerInfo->TotalRating()},
                                                 {"Coins", playerInfo->Coins()}};
    for (const auto& [name, value] : stats) PlayerHooks::setUserStatistic(name, value);
    // The card follows the statistics, so one delayed call refreshes both. When the statistic hook
    // is not set, the return above skips the card here too.
    SetUserCardOnPlayfab();
}

void PlayerController::SetUserCardOnPlayfab() {
    if (!PlayerHooks::backendLogged() || !PlayerHooks::setUserData) return;
    // The hook for extra card entries is optional; without it the card holds just Level, Crystals
    // and Coins.
    const auto card = PlayerHooks::statisticsCard ? PlayerHooks::statisticsCard()
                                                  : std::vector<std::pair<std::string, std::string>>();
    PlayerHooks::setUserData("Level", std::to_string(playerInfo->Level()), true);
    // The extra entries go out after Level and before Crystals and Coins, so an entry using either
    // of those last two keys is followed by a call with the profile's own value.
    for (const auto& [key, value] : card) PlayerHooks::setUserData(key, value, true);
    PlayerHooks::setUserData("Crystals", std::to_string(playerInfo->Crystals()), true);
    PlayerHooks::setUserData("Coins", std::to_string(playerInfo->Coins()), true);
}
