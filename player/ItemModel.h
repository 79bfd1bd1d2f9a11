#pragma once
// The definition of anything the player can own, earn or spend: a static node under "Items", identified by
// its full path (for example "Items.Resources.Coins"). The definition itself is never saved; what changes
// per player lives in its attached "ItemData" record.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/state/DataNode.h"

// The saved per-player record of one item, attached to the item node as "ItemData".
class ItemData {
public:
    static inline const std::string DataTypeName = "ItemData";
    bool Visible = true;
    int BoughtCount = 0;
    int LimitedBoughtCount = 0;

    static void Describe(engine::Schema<ItemData>& s);
};

class ItemModel : public DataNode {
public:
    enum class ItemType {
        HOTool = 0,
        Weapon = 1,
        LocationKey = 2,
        Collection = 3,
        Amulets = 4,
        Other = 5,
        Energetic = 6,
        Resources = 7,
        AvatarHair = 8,
        AvatarHat = 9,
        AvatarTop = 10,
        AvatarBottom = 11,
        AvatarBoots = 12,
        AvatarAccessory = 13,
        AvatarGender = 14,
        Potion = 15,
        ItemPack = 16,
        MiraclesRequirement = 17,
        CollectionsCharger = 18,
        PlayerRoom = 19,
        ScratchCard = 20,
    };
    enum class PriceType { None = 0, Coins = 1, Crystals = 2, Money = 3, Free = 4, Coupons = 5, Ads = 6 };

    ItemModel() = default;
    explicit ItemModel(std::string itemName) : DataNode(std::move(itemName)) {}

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    bool visible = true;
    std::string SpriteCollectionName;
    std::string SpriteName;
    ItemType Type = ItemType::Other;
    int Price = 0;
    PriceType PriceResource = PriceType::Coins;
    std::string ProductSKU;
    float InflationCoefficient = 0.f;
    int MaxBoughtCountLimit = 10;
    std::string DescriptionID;
    bool Usable = false;
    bool CollectionReward = false;
    int NeededLevel = 0;
    bool AskItem = true;
    float GlobalHORewardProbability = 0.2f;
    int MaxCountInInventory = 1;
    int LimitedBuyCount = 0;

    // The "ItemData" value when the record exists, else the static "visible".
    bool Visible() const;
    // Writes the record (made when missing) only when the value changes.
    void SetVisible(bool value);
    // 0 without a record; the setters make the record.
    int BoughtCount() const;
    void SetBoughtCount(int value);
    int LimitedBoughtCount() const;
    void SetLimitedBoughtCount(int value);
    // The name of the timer that blocks buying once LimitedBuyCount purchases were made.
    std::string BuyLimitTimerName() const { return GetFullPath() + "_BuyLimit"; }

    std::int32_t PathHash() const { return pathHash; }
    bool HistoryProcessed() const { return historyProcessed; }
    bool ContainsInHistory() const { return containsInHistory; }
    void SetContainsInHistory(bool value) {
        containsInHistory = value;
        historyProcessed = true;
    }

    bool CanBeBought() const { return CanBeBought(Price, PriceResource); }
    // A price below 1 can be had only for money, for free or for a video.
    static bool CanBeBought(int price, PriceType resource);
    virtual bool CanBeUsed() { return Usable; }
    // Uses one item; the base uses nothing.
    virtual bool Use() { return false; }

    // The saved hash of a path: two interleaved djb2-xor lanes over its UTF-16 code units. Part of the save
    // format (the quest-item history stores it), so it must never change.
    static std::int32_t GetPathHash(std::string_view path);

    void InitClone(DataNode& clone) override;
    void OnClonedModelCreated() override;
    void Deserialized() override;

    static void Describe(engine::Schema<ItemModel>& s);

protected:
    std::int32_t pathHash = 0;
    bool historyProcessed = false;
    bool containsInHistory = false;

private:
    // The record, or null (a datum of another type under the name is logged and read as missing).
    std::shared_ptr<ItemData> Data() const;
    std::shared_ptr<ItemData> SafeData();
};

QM_ENUM_NAMES(ItemModel::ItemType, {ItemModel::ItemType::HOTool, "HOTool"}, {ItemModel::ItemType::Weapon, "Weapon"},
              {ItemModel::ItemType::LocationKey, "LocationKey"}, {ItemModel::ItemType::Collection, "Collection"},
              {ItemModel::ItemType::Amulets, "Amulets"}, {ItemModel::ItemType::Other, "Other"},
              {ItemModel::ItemType::Energetic, "Energetic"}, {ItemModel::ItemType::Resources, "Resources"},
              {ItemModel::ItemType::AvatarHair, "AvatarHair"}, {ItemModel::ItemType::AvatarHat, "AvatarHat"},
              {ItemModel::ItemType::AvatarTop, "AvatarTop"}, {ItemModel::ItemType::AvatarBottom, "AvatarBottom"},
              {ItemModel::ItemType::AvatarBoots, "AvatarBoots"},
              {ItemModel::ItemType::AvatarAccessory, "AvatarAccessory"},
              {ItemModel::ItemType::AvatarGender, "AvatarGender"}, {ItemModel::ItemType::Potion, "Potion"},
              {ItemModel::ItemType::ItemPack, "ItemPack"},
              {ItemModel::ItemType::MiraclesRequirement, "MiraclesRequirement"},
              {ItemModel::ItemType::CollectionsCharger, "CollectionsCharger"},
              {ItemModel::ItemType::PlayerRoom, "PlayerRoom"}, {ItemModel::ItemType::ScratchCard, "ScratchCard"});
