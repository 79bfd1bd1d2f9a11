#include "PlayerInfoModel.h"

#include <algorithm>
#include <climits>

#include "ClothingItemModel.h"
#include "GameController.h"
#include "InventoryModel.h"
#include "PlayerHooks.h"
#include "core/state/CurrentGameState.h"
#include "core/timers/Timer.h"
#include "platform/base/Log.h"

namespace {
using Kind = ItemModel::ItemType;
std::shared_ptr<const InGameDynDataWrapper<int>> Box(int v) { return std::make_shared<InGameDynDataWrapper<int>>(v); }
}  // namespace

void PlayerInfoModel::Describe(engine::Schema<PlayerInfoModel>& s) {
    using P = PlayerInfoModel;
    s.Base<DataNode>()
        .Field("coins", &P::coins)
        .Field("crystals", &P::crystals)
        .Field("experience", &P::experience)
        .Field("energy", &P::energy)
        .Field("coupons", &P::coupons)
        .Field("rating", &P::rating)
        .Field("playerName", &P::playerName)
        .Field("isPlayerNameWindowAppearing", &P::isPlayerNameWindowAppearing)
        .Field("currentRoom", &P::currentRoom)
        .Field("avatar", &P::avatar)
        .Field("gender", &P::gender)
        .Field("PreviousEnergyTimerStartTime", &P::PreviousEnergyTimerStartTime)
        .Field("EnergyTimerPermanentlyDisabled", &P::EnergyTimerPermanentlyDisabled)
        .Field("DailyBonusGot", &P::DailyBonusGot)
        .Field("CollectionsWhichOpenedYet", &P::CollectionsWhichOpenedYet)
        .Field("levelsArePassed", &P::levelsArePassed)
        .Field("FBLoginWasRewarded", &P::FBLoginWasRewarded)
        .Field("NoAds", &P::NoAds)
        .Field("VideoAdsNum", &P::VideoAdsNum)
        .Field("VideoAdsHONum", &P::VideoAdsHONum)
        .Field("VideoAdsNumInitialized", &P::VideoAdsNumInitialized)
        .Field("PushToken", &P::PushToken)
        .Field("SummoningEnabled", &P::SummoningEnabled)
        .Field("SceneModifierInfoWasShown", &P::SceneModifierInfoWasShown)
        .Field("GUIModifierInfoWasShown", &P::GUIModifierInfoWasShown)
        .Field("timePlayed", &P::timePlayed)
        .Field("startOfCurrentSession", &P::startOfCurrentSession)
        .Field("PrevGiftsAnswered", &P::PrevGiftsAnswered)
        .Field("PrevGiftsRequests", &P::PrevGiftsRequests)
        .Field("PrevGiftsRequestTimes", &P::PrevGiftsRequestTimes)
        .Field("prevFriendsNum", &P::prevFriendsNum)
        .Field("DisclaimerWasShown", &P::DisclaimerWasShown)
        .Field("FaceBookRewardItems", &P::FaceBookRewardItems)
        .Field("collectionsNum", &P::collectionsNum)
        .Field("monstersNum", &P::monstersNum)
        .Field("totalRating", &P::totalRating)
        .Field("AlwaysDoubleReward", &P::AlwaysDoubleReward)
        .Field("unseenMessages", &P::unseenMessages);
}

PlayerInfoModel::PlayerInfoModel() : DataNode("PlayerInfo"), coinsBox_(Box(0)), crystalsBox_(Box(0)) {}

// ---- balances and parameters

void PlayerInfoModel::SendStatistic(const std::string& name, int value) {
    if (PlayerHooks::backendLogged && PlayerHooks::backendLogged() && PlayerHooks::setUserStatistic)
        PlayerHooks::setUserStatistic(name, value);
}

void PlayerInfoModel::SetCoins(int value) {
    const int old = Coins();
    if (value == old) return;
    coinsBox_ = Box(value);
    OnCoinsChanged.Raise();
    OnParameterChanged.Raise(ParameterType::Coins, value - old);
}

void PlayerInfoModel::SetCrystals(int value) {
    const int old = Crystals();
    if (value == old) return;
    crystalsBox_ = Box(value);
    OnCrystalsChanged.Raise();
    OnParameterChanged.Raise(ParameterType::Crystals, value - old);
}

void PlayerInfoModel::ClampToRange(std::vector<std::string>& said) {
    const int maxLevel = settings ? settings->MaxLevel() : 100;
    const int maxExperience = settings ? settings->MaxExperience() : INT_MAX;
    // `unset` (the settings' start value follows) passes as it is.
    const auto clamp = [&](const char* what, int value, int low, int high, int unset = 0) {
        const int in = value == unset ? value : value < low ? 0 : std::min(value, high);
        if (in != value)
            said.push_back(std::string(what) + " " + std::to_string(value) + " is past its range [" +
                           std::to_string(low) + ", " + std::to_string(high) + "]; it is kept at " +
                           std::to_string(in));
        return in;
    };
    const int savedExperience = experience;
    experience = clamp("experience", experience, 0, maxExperience);
    level = -1;
    // Experience past the table was never earned level by level: the levels it reaches pay nothing.
    if (savedExperience > experience) {
        levelsArePassed.clear();
        for (int l = 1; l <= maxLevel; ++l) levelsArePassed.push_back(l);
    }
    // -1: not set yet, given by the settings on first use.
    coinsBox_ = Box(clamp("coins", Coins(), 0, INT_MAX, -1));
    crystalsBox_ = Box(clamp("crystals", Crystals(), 0, INT_MAX, -1));
    coins = Coins();
    crystals = Crystals();
    energy = clamp("energy", energy, 0, INT_MAX, -1);
    coupons = clamp("coupons", coupons, 0, INT_MAX);
    const std::size_t before = levelsArePassed.size();
    std::vector<int> dropped;
    std::erase_if(levelsArePassed, [&](int l) {
        if (l >= 1 && l <= maxLevel) return false;
        dropped.push_back(l);
        return true;
    });
    if (levelsArePassed.size() != before) {
        std::string list;
        for (const int l : dropped) list += (list.empty() ? "" : ", ") + std::to_string(l);
        said.push_back("passed levels " + list + " are past the level table (1 to " + std::to_string(maxLevel) +
                       "); they are dropped");
        if (levelsArePassed.empty()) levelsArePassed.push_back(1);
    }
}

int PlayerInfoModel::Level() {
    if (level == -1) level = settings ? settings->GetLevelForXP(experience) : 1;
    return level;
}

void PlayerInfoModel::SetExperience(int value) {
    if (value == experience) return;
    const int oldLevel = Level();
    const int oldXP = experience;
    experience = value;
    level = settings ? settings->GetLevelForXP(value) : oldLevel;
    OnExperienceChanged.Raise();
    OnParameterChanged.Raise(ParameterType::XP, value - oldXP);
    if (level == oldLevel) return;
    OnLevelChanged.Raise();
    OnParameterChanged.Raise(ParameterType::Level, level - oldLevel);
    if (settings) {
        const int max = settings->GetMaxEnergyForLevel(level);
        if (energy < max) SetEnergy(max);
    }
}

void PlayerInfoModel::SetEnergy(int value) {
    if (value == energy) return;
    const int old = energy;
    if (value < old) energySpent += old - value;
    energy = value;
    OnEnergyChanged.Raise();
    OnParameterChanged.Raise(ParameterType::Energy, value - old);
}

void PlayerInfoModel::SetCoupons(int value) {
    if (value == coupons) return;
    const int old = coupons;
    coupons = value;
    OnCouponsChanged.Raise();
    OnParameterChanged.Raise(ParameterType::Coupons, value - old);
}

void PlayerInfoModel::SetRating(int value) {
    if (value == rating) return;
    const int old = rating;
    rating = value;
    OnRatingChanged.Raise();
    OnParameterChanged.Raise(ParameterType::Rating, value - old);
}

void PlayerInfoModel::SetTotalRating(int value) {
    const int old = totalRating;
    totalRating = value;
    OnParameterChanged.Raise(ParameterType::TotalRating, value - old);
}

void PlayerInfoModel::SetPlayerName(const std::string& value) {
    if (value == playerName) return;
    playerName = value;
    OnPlayerNameChanged.Raise();
}

void PlayerInfoModel::SetAvatar(AvatarType value) {
    SendStatistic("Male", value == AvatarType::Male ? 1 : 0);
    if (value == avatar) return;
    avatar = value;
    OnAvatarChanged.Raise();
}

void PlayerInfoModel::SetCollectionsNum(int value) {
    collectionsNum = value;
    SendStatistic("Collections", value);
}

void PlayerInfoModel::SetMonstersNum(int value) {
    monstersNum = value;
    SendStatistic("Monsters", value);
}

void PlayerInfoModel::SetPrevFriendsNum(int value) {
    if (value <= prevFriendsNum) return;
    const int added = value - prevFriendsNum;
    GameController::Instance()->Notify(engine::serial::Any(std::make_shared<InGameDynDataWrapper<int>>(added)),
                                       GameController::EventType::FriendAdded);
    prevFriendsNum = value;
}

std::int64_t PlayerInfoModel::TotalTimePlayed() const {
    return timePlayed + (Timer::CurSystemTime() - startOfCurrentSession);
}

int PlayerInfoModel::GetCurrentMaxEnergy() { return settings ? settings->GetMaxEnergyForLevel(Level()) : 0; }

void PlayerInfoModel::StartSession() { startOfCurrentSession = Timer::CurSystemTime(); }

void PlayerInfoModel::EndSession() { timePlayed += Timer::CurSystemTime() - startOfCurrentSession; }

void PlayerInfoModel::SimulateEnergyConsuming(int needed) {
    if (energy < needed) {
        if (settings) energyRecoveryTime += settings->energyRecoveryTime * static_cast<float>(needed - energy);
        energy = needed;
    }
    SetEnergy(energy - needed);
}

void PlayerInfoModel::ClearEvents() {
    for (auto* e : {&OnCoinsChanged, &OnCrystalsChanged, &OnExperienceChanged, &OnLevelChanged, &OnAvatarChanged,
                    &OnEnergyChanged, &OnDressedChanged, &OnPlayerNameChanged, &OnCouponsChanged, &OnRatingChanged})
        e->Clear();
    OnParameterChanged.Clear();
}

// ---- clothing

std::shared_ptr<ClothingItemModel> PlayerInfoModel::Clothing(const std::string& path) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetModel<ClothingItemModel>(path) : nullptr;
}

PlayerInfoModel::Outfit PlayerInfoModel::GetDefaults(AvatarType type) {
    const std::string g = type == AvatarType::Male ? "Male" : type == AvatarType::Female ? "Female" : "None";
    const std::string root = "Items.Clothes." + g + ".";
    return Outfit{{Kind::AvatarGender, {}},
                  {Kind::AvatarHair, {root + "Hair.Hair_001"}},
                  {Kind::AvatarHat, {}},
                  {Kind::AvatarTop, {root + "Top.Top_Zero"}},
                  {Kind::AvatarBottom, {root + "Bottom.Bottom_Zero"}},
                  {Kind::AvatarBoots, {root + "Boots.Boots_Zero"}},
                  {Kind::AvatarAccessory, {}}};
}

std::vector<std::string> PlayerInfoModel::GetDefault(ItemModel::ItemType kind) {
    const auto* outfit = dressedDefault.Find(avatar);
    const auto* list = outfit ? outfit->Find(kind) : nullptr;
    return list ? *list : std::vector<std::string>{};
}

std::vector<std::string> PlayerInfoModel::GetDressedList(AvatarType type) {
    std::vector<std::string> out;
    if (const auto* outfit = gender.Find(type))
        for (const auto& [kind, list] : *outfit) out.insert(out.end(), list.begin(), list.end());
    return out;
}

void PlayerInfoModel::InitDefaultDress() {
    if (!dressedDefault.empty()) {
        for (auto t : {AvatarType::Female, AvatarType::Male}) dressedDefault[t].try_emplace(Kind::AvatarGender);
    } else {
        dressedDefault[AvatarType::Female] = GetDefaults(AvatarType::Female);
        dressedDefault[AvatarType::Male] = GetDefaults(AvatarType::Male);
    }
    const bool wears = !gender[AvatarType::Male].empty() || !gender[AvatarType::Female].empty();
    if (wears) {
        for (auto t : {AvatarType::Female, AvatarType::Male}) gender[t].try_emplace(Kind::AvatarGender);
    } else {
        gender[AvatarType::Male] = dressedDefault[AvatarType::Male];
        gender[AvatarType::Female] = dressedDefault[AvatarType::Female];
    }
}

void PlayerInfoModel::SetDressed(ItemModel::ItemType kind, const std::vector<std::string>& paths) {
    for (const auto& x : paths) {
        const auto c = Clothing(x);
        std::vector<std::string> keep{x};
        const auto worn = GetDressed(kind);
        if (c) {
            const auto& compatible = c->Set(ClothingItemModel::DressMode::Compatibilities);
            for (const auto& w : worn)
                if (w != x && std::find(compatible.begin(), compatible.end(), w) != compatible.end()) keep.push_back(w);
        }
        for (const auto& w : worn)
            if (std::find(keep.begin(), keep.end(), w) == keep.end()) UnDressed(kind, w);
        if (c) {
            for (const auto& y : c->Set(ClothingItemModel::DressMode::NotCompatibilities)) {
                for (auto& [k, list] : dressed()) {
                    const auto it = std::find(list.begin(), list.end(), y);
                    if (it != list.end()) list.erase(it);
                }
            }
        }
        GetDressed(kind) = keep;
    }
    GameController::Instance()->Notify(engine::serial::Any::Box(kind), GameController::EventType::Dress);
    OnDressedChanged.Raise();
}

void PlayerInfoModel::UnDressed(ItemModel::ItemType kind, const std::string& path) {
    auto& list = GetDressed(kind);
    const auto it = std::find(list.begin(), list.end(), path);
    if (it != list.end()) list.erase(it);
    if (GetDressed(kind).empty()) SetDressedDefault(kind);
    SetDressedDefaultForNotCompatibleTypes(path);
    OnDressedChanged.Raise();
}

void PlayerInfoModel::SetDressedDefaultForNotCompatibleTypes(const std::string& path) {
    const auto c = Clothing(path);
    if (!c) return;
    for (const auto& y : c->Set(ClothingItemModel::DressMode::NotCompatibilities)) {
        const auto other = Clothing(y);
        if (other && GetDressed(other->Type).empty()) SetDressedDefault(other->Type);
    }
}

void PlayerInfoModel::CheckDressed() {
    for (auto& [kind, list] : dressed()) {
        for (auto i = list.size(); i-- > 0;) {
            if (Clothing(list[i])) continue;
            engine::Debug::LogError("Worn clothing " + list[i] + " names no clothing item; taken off");
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto inventory = state ? state->GetModel<InventoryModel>(InventoryModel::Path) : nullptr;
    std::vector<std::pair<ItemModel::ItemType, std::string>> notHeld;
    for (const auto& [kind, list] : dressed()) {
        if (kind == Kind::AvatarGender) continue;
        for (const auto& path : list) {
            const auto entry = inventory ? inventory->GetInventoryItem(path) : nullptr;
            if (!entry || entry->Count == 0) notHeld.emplace_back(kind, path);
        }
    }
    for (const auto& [kind, path] : notHeld) UnDressed(kind, path);
}

// ---- model hooks

bool PlayerInfoModel::Compare() {
    coins = Coins();
    crystals = Crystals();
    return DataNode::Compare();
}

void PlayerInfoModel::InitClone(DataNode& clone) {
    DataNode::InitClone(clone);
    auto* c = dynamic_cast<PlayerInfoModel*>(&clone);
    if (!c) return;
    c->dressedDefault = dressedDefault;
    c->settings = settings;
    c->energySpent = energySpent;
    c->energyRecoveryTime = energyRecoveryTime;
    c->coinsBox_ = Box(Coins());
    c->crystalsBox_ = Box(Crystals());
}

void PlayerInfoModel::OnClonedModelCreated() {
    if ((coins == -1 || crystals == -1) && settings) {
        if (const auto china = settings->GetInitialCurrency("china")) {
            coins = china->Coins;
            crystals = china->Crystals;
        }
    }
    coinsBox_ = Box(coins);
    crystalsBox_ = Box(crystals);
    InitDefaultDress();
    DataNode::OnClonedModelCreated();
}

ModelLinks PlayerInfoModel::GetLinks() {
    return {std::shared_ptr<IModelLink>(shared_from_this(), static_cast<IModelLink*>(this))};
}

void PlayerInfoModel::SetLinkedModel(const std::shared_ptr<DataNode>& node) {
    settings = std::dynamic_pointer_cast<PlayerSettingsModel>(node);
    if (energy == -1 && settings) energy = settings->GetMaxEnergyForLevel(1);
}

QM_SERIALIZABLE(PlayerInfoModel, "PlayerInfoModel, Quillmere");
