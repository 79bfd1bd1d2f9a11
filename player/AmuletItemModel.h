#pragma once
// Amulets: inventory items that change the rules for LifeTime seconds once used. The base has no effect;
// the three kinds add theirs to the player's modifiers at every recalculation.
#include <memory>
#include <string>
#include <vector>

#include "ItemModel.h"
#include "core/state/SimpleModelLink.h"

class PlayerInfoModifiers;

class AmuletItemModel : public ItemModel {
public:
    AmuletItemModel() { MakeAmulet(); }
    explicit AmuletItemModel(std::string itemName) : ItemModel(std::move(itemName)) { MakeAmulet(); }

    float LifeTime = 0.f;  // seconds
    std::vector<std::string> IncompatibleWith;
    std::vector<std::shared_ptr<SimpleModelLink<AmuletItemModel>>> IncompatibleWithModels;

    // Not while active or while an incompatible amulet is active.
    bool CanBeUsed() override;
    bool CanBeUsedIfNoOtherAmulets();
    // The active incompatible amulets, in the order of IncompatibleWith.
    std::vector<std::shared_ptr<AmuletItemModel>> FindConflictingAmulets();
    // Activates the amulet and spends one from the inventory.
    bool Use() override;
    // The kind's effect; called once per active amulet by every recalculation.
    virtual void UseAmulet(PlayerInfoModifiers& modifiers) {}

    ModelLinks GetLinks() override;
    void InitClone(DataNode& clone) override;
    void Deserialized() override;

    static void Describe(engine::Schema<AmuletItemModel>& s);

private:
    void MakeAmulet() {
        Usable = true;
        Type = ItemType::Amulets;
    }
};

class CoefficientAmuletModel : public AmuletItemModel {
public:
    enum class ChangeType {
        None = 0,
        HOCoinsReward = 1,
        HOXPReward = 2,
        EnergyPrice = 3,
        EnergyRecoverTime = 4,
        QuestCoinsReward = 5,
        QuestXPReward = 6,
        MonsterCoinsReward = 7,
        MonsterXPReward = 8,
        ReduceAmountOfItemsForMonsters = 9,
    };
    using AmuletItemModel::AmuletItemModel;
    float Coefficient = 0.f;
    ChangeType Action = ChangeType::None;
    void UseAmulet(PlayerInfoModifiers& modifiers) override;
    static void Describe(engine::Schema<CoefficientAmuletModel>& s);
};

class FlagAmuletModel : public AmuletItemModel {
public:
    enum class ChangeType {
        None = 0,
        AllHOIsInDifferenceMode = 1,
        AllHOIsInSilhuettesMode = 2,
        OracleMode = 3,
        HOInvisibleItemsHidingMode = 4,
        GuarantiedHORewardFromQuestMode = 5,
        MonsterKill = 6,
        AllHOWithoutAnomalies = 7,
        EndlessTime = 8,
        AllHOWithoutTextAnomalies = 9,
    };
    using AmuletItemModel::AmuletItemModel;
    ChangeType Action = ChangeType::None;
    void UseAmulet(PlayerInfoModifiers& modifiers) override;
    static void Describe(engine::Schema<FlagAmuletModel>& s);
};

class ShopPriceAmuletModel : public AmuletItemModel {
public:
    using AmuletItemModel::AmuletItemModel;
    float Coefficient = 0.f;
    ItemType ShopPart = ItemType::Other;
    void UseAmulet(PlayerInfoModifiers& modifiers) override;
    static void Describe(engine::Schema<ShopPriceAmuletModel>& s);
};
