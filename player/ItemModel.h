#pragma once
// The definition of anything the player can own, earn or spend: a static node under "Items", identified by
// its full path (for example "Items.Resources.Coins"). The definition itself is never saved.
#include <string>

#include "core/DataNode.h"

class ItemModel : public DataNode {
public:
    enum class ItemType {
        HOTool = 0, Weapon = 1, LocationKey = 2, Collection = 3, Amulets = 4, Other = 5, Energetic = 6,
        Resources = 7, AvatarHair = 8, AvatarHat = 9, AvatarTop = 10, AvatarBottom = 11, AvatarBoots = 12,
        AvatarAccessory = 13, AvatarGender = 14, Potion = 15, ItemPack = 16, MiraclesRequirement = 17,
        CollectionsCharger = 18, PlayerRoom = 19, ScratchCard = 20,
    };
    enum class PriceType { None = 0, Coins = 1, Crystals = 2, Money = 3, Free = 4, Coupons = 5, Ads = 6 };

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

    static void Describe(engine::Schema<ItemModel>& s) {
        s.Base<DataNode>()
            .Field("visible", &ItemModel::visible)
            .Field("SpriteCollectionName", &ItemModel::SpriteCollectionName)
            .Field("SpriteName", &ItemModel::SpriteName)
            .Field("Type", &ItemModel::Type)
            .Field("Price", &ItemModel::Price)
            .Field("PriceResource", &ItemModel::PriceResource)
            .Field("ProductSKU", &ItemModel::ProductSKU)
            .Field("InflationCoefficient", &ItemModel::InflationCoefficient)
            .Field("MaxBoughtCountLimit", &ItemModel::MaxBoughtCountLimit)
            .Field("DescriptionID", &ItemModel::DescriptionID)
            .Field("Usable", &ItemModel::Usable)
            .Field("CollectionReward", &ItemModel::CollectionReward)
            .Field("NeededLevel", &ItemModel::NeededLevel)
            .Field("AskItem", &ItemModel::AskItem)
            .Field("GlobalHORewardProbability", &ItemModel::GlobalHORewardProbability)
            .Field("MaxCountInInventory", &ItemModel::MaxCountInInventory)
            .Field("LimitedBuyCount", &ItemModel::LimitedBuyCount);
    }
};

QM_SERIALIZABLE(ItemModel, "ItemModel, Quillmere");
