#pragma once
// The player's saved profile "Player.PlayerInfo": balances, experience and level, energy, rating, name,
// avatar and what it wears, session time, and flags other features keep here. Every change goes through a
// setter that raises its events after the value is stored. The profile links itself to
// "Settings.PlayerSettings" for the level equation and the energy caps.
//
// Index: ---- balances and parameters, ---- clothing, ---- model hooks, ---- saved members.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ItemModel.h"
#include "PlayerSettingsModel.h"
#include "core/state/IModelLink.h"
#include "core/state/InGameDynDataWrapper.h"
#include "platform/base/Event.h"

class PlayerInfoModel : public DataNode, public IModelLink {
public:
    static inline const std::string Path = "Player.PlayerInfo";

    enum class ParameterType {
        Unknown = 0,
        XP = 1,
        Level = 2,
        Energy = 3,
        Crystals = 4,
        Coins = 5,
        Coupons = 6,
        Rating = 7,
        TotalRating = 8
    };
    enum class AvatarType { None = 0, Female = 1, Male = 2 };

    using Outfit = engine::OrderedMap<ItemModel::ItemType, std::vector<std::string>>;
    using Outfits = engine::OrderedMap<AvatarType, Outfit>;

    PlayerInfoModel();

    // ---- balances and parameters
    engine::Event<> OnCoinsChanged, OnCrystalsChanged, OnExperienceChanged, OnLevelChanged, OnAvatarChanged,
        OnEnergyChanged, OnDressedChanged, OnPlayerNameChanged, OnCouponsChanged, OnRatingChanged;
    engine::Event<ParameterType, int> OnParameterChanged;  // (what, new - old)

    // The live balances (the saved members are refreshed from them at each save).
    int Coins() const { return coinsBox_->Value(); }
    void SetCoins(int value);
    int Crystals() const { return crystalsBox_->Value(); }
    void SetCrystals(int value);
    int Experience() const { return experience; }
    void SetExperience(int value);
    // Computed from experience on first read after a load; never saved.
    int Level();
    // Brings saved values past their meaningful range back into it (experience and passed levels within
    // the level table, no negative balance), without events; a line per value brought back goes to `said`.
    void ClampToRange(std::vector<std::string>& said);
    int Energy() const { return energy; }
    void SetEnergy(int value);
    int Coupons() const { return coupons; }
    void SetCoupons(int value);
    int Rating() const { return rating; }
    void SetRating(int value);
    int TotalRating() const { return totalRating; }
    // Raises its event also for an unchanged value.
    void SetTotalRating(int value);
    const std::string& PlayerName() const { return playerName; }
    void SetPlayerName(const std::string& value);
    bool IsPlayerNameWindowAppearing() const { return isPlayerNameWindowAppearing; }
    void SetIsPlayerNameWindowAppearing(bool v) { isPlayerNameWindowAppearing = v; }
    AvatarType Avatar() const { return avatar; }
    void SetAvatar(AvatarType value);
    int CollectionsNum() const { return collectionsNum; }
    void SetCollectionsNum(int value);
    int MonstersNum() const { return monstersNum; }
    void SetMonstersNum(int value);
    int PrevFriendsNum() const { return prevFriendsNum; }
    // Only growth counts: the event hub hears FriendAdded with the number added.
    void SetPrevFriendsNum(int value);
    const std::string& CurrentRoom() const { return currentRoom; }
    void SetCurrentRoom(std::string v) { currentRoom = std::move(v); }
    const std::vector<int>& LevelsArePassed() const { return levelsArePassed; }
    void SetLevelsArePassed(std::vector<int> v) { levelsArePassed = std::move(v); }
    bool HasUnseenMessages() const { return unseenMessages; }
    void SetHasUnseenMessages(bool v) { unseenMessages = v; }
    const std::shared_ptr<PlayerSettingsModel>& Settings() const { return settings; }
    int EnergySpent() const { return energySpent; }
    float EnergyRecoveryTimeSec() const { return energyRecoveryTime; }
    float EnergyRecoveryTimeMin() const { return energyRecoveryTime / 60.f; }
    float EnergyRecoveryTimeHours() const { return energyRecoveryTime / 3600.f; }
    // Milliseconds: ended sessions plus the current one.
    std::int64_t TotalTimePlayed() const;

    int GetCurrentMaxEnergy();
    void StartSession();
    void EndSession();
    void SimulateEnergyConsuming(int needed);
    void ClearEvents();

    bool AfterLeaderboardsUpdate = true;
    bool AfterFriendCitizensUpdate = true;

    // ---- clothing
    // The worn map of the current avatar type (live).
    Outfit& dressed() { return gender[avatar]; }
    Outfit DressedClone() { return dressed(); }
    std::vector<std::string>& GetDressed(ItemModel::ItemType kind) { return dressed()[kind]; }
    std::vector<std::string> GetDefault(ItemModel::ItemType kind);
    std::vector<std::string> GetDressedList(AvatarType type);
    static Outfit GetDefaults(AvatarType type);
    void InitDefaultDress();
    void SetDressed(ItemModel::ItemType kind, const std::string& path) { SetDressed(kind, std::vector{path}); }
    void SetDressed(ItemModel::ItemType kind, const std::vector<std::string>& paths);
    void UnDressed(ItemModel::ItemType kind, const std::string& path);
    void SetDressedDefault(ItemModel::ItemType kind) { SetDressed(kind, GetDefault(kind)); }
    void SetDressedDefaultForNotCompatibleTypes(const std::string& path);
    // Drops worn paths that name no clothing or that the inventory does not hold.
    void CheckDressed();
    const Outfits& Gender() const { return gender; }
    const Outfits& DressedDefault() const { return dressedDefault; }

    // ---- model hooks
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysSave; }
    bool Compare() override;
    void InitClone(DataNode& clone) override;
    void OnClonedModelCreated() override;
    ModelLinks GetLinks() override;
    std::string GetLinkPath() const override { return PlayerSettingsModel::Path; }
    void SetLinkedModel(const std::shared_ptr<DataNode>& node) override;

    // ---- saved members
    int coins = -1;
    int crystals = -1;
    int experience = 0;
    int energy = -1;
    int coupons = 0;
    int rating = 0;
    std::string playerName;
    bool isPlayerNameWindowAppearing = false;
    std::string currentRoom;
    AvatarType avatar = AvatarType::None;
    Outfits gender{{AvatarType::None, {}}, {AvatarType::Male, {}}, {AvatarType::Female, {}}};
    std::int64_t PreviousEnergyTimerStartTime = 0;
    bool EnergyTimerPermanentlyDisabled = true;
    std::vector<int> DailyBonusGot;
    std::vector<std::string> CollectionsWhichOpenedYet;
    std::vector<int> levelsArePassed{1};
    bool FBLoginWasRewarded = false;
    bool NoAds = false;
    int VideoAdsNum = 0;
    int VideoAdsHONum = 0;
    bool VideoAdsNumInitialized = false;
    std::string PushToken;
    bool SummoningEnabled = false;
    // Scene and panel mode numbers whose explanation was shown.
    std::vector<int> SceneModifierInfoWasShown;
    std::vector<int> GUIModifierInfoWasShown;
    std::int64_t timePlayed = 0;
    std::int64_t startOfCurrentSession = 0;
    int PrevGiftsAnswered = 0;
    int PrevGiftsRequests = 0;
    std::vector<std::int64_t> PrevGiftsRequestTimes;
    int prevFriendsNum = 0;
    bool DisclaimerWasShown = false;
    engine::OrderedMap<int, bool> FaceBookRewardItems;
    int collectionsNum = 0;
    int monstersNum = 0;
    int totalRating = 0;
    bool AlwaysDoubleReward = false;
    bool unseenMessages = false;

    static void Describe(engine::Schema<PlayerInfoModel>& s);

private:
    static void SendStatistic(const std::string& name, int value);
    // Whether a clothing node exists at the path.
    static std::shared_ptr<class ClothingItemModel> Clothing(const std::string& path);

    int level = -1;
    std::shared_ptr<PlayerSettingsModel> settings;
    std::shared_ptr<const InGameDynDataWrapper<int>> coinsBox_;
    std::shared_ptr<const InGameDynDataWrapper<int>> crystalsBox_;
    int energySpent = 0;
    float energyRecoveryTime = 0.f;
    Outfits dressedDefault;
};

QM_ENUM_NAMES(PlayerInfoModel::AvatarType, {PlayerInfoModel::AvatarType::None, "None"},
              {PlayerInfoModel::AvatarType::Female, "Female"}, {PlayerInfoModel::AvatarType::Male, "Male"});
