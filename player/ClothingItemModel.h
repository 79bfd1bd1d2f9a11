#pragma once
// A piece of avatar clothing: an item under "Items.Clothes." with the items it may be worn with in its own
// kind, the items of any kind it takes off, and the bonuses that count while it is worn.
#include <memory>
#include <string>
#include <vector>

#include "ItemModel.h"
#include "core/state/SimpleModelLink.h"

class ClothingItemModel : public ItemModel {
public:
    enum class DressMode { None = 0, Compatibilities = 1, NotCompatibilities = 2 };
    using DressSetMap = engine::OrderedMap<DressMode, std::vector<std::string>>;
    using DressSetModelMap =
        engine::OrderedMap<DressMode, std::vector<std::shared_ptr<SimpleModelLink<ClothingItemModel>>>>;

    ClothingItemModel() = default;
    explicit ClothingItemModel(std::string itemName) : ItemModel(std::move(itemName)) {}

    DressSetMap DressSets{{DressMode::None, {}}, {DressMode::Compatibilities, {}}, {DressMode::NotCompatibilities, {}}};
    DressSetModelMap DressSetsModels{
        {DressMode::None, {}}, {DressMode::Compatibilities, {}}, {DressMode::NotCompatibilities, {}}};
    float MoneyInc = 0.f;
    float ExpInc = 0.f;
    float EnergyDec = 0.f;

    // The list of one mode; empty when the data left the mode out.
    const std::vector<std::string>& Set(DressMode mode) const;
    // Same definition member by member (dress sets included); false for anything that is not clothing.
    bool Compare(const DataNode* other) const;
    using DataNode::Compare;

    void InitClone(DataNode& clone) override;
    void Deserialized() override;

    static void Describe(engine::Schema<ClothingItemModel>& s);
};

QM_ENUM_NAMES(ClothingItemModel::DressMode, {ClothingItemModel::DressMode::None, "None"},
              {ClothingItemModel::DressMode::Compatibilities, "Compatibilities"},
              {ClothingItemModel::DressMode::NotCompatibilities, "NotCompatibilities"});
