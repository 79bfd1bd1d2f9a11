#pragma once
// Met when the player has an item: an amount of a player resource (coins, crystals, ...) or a count of an
// inventory entry. BuyItemCondition is the same test offered as a purchase; a quest holding one pays its
// rewards as a special offer.
#include <chrono>
#include <memory>
#include <optional>

#include "BasicQuestCondition.h"
#include "core/state/IModelLink.h"
#include "player/InventoryModel.h"
#include "quests/simulation/SimulationHooks.h"

class FindItemCondition : public BasicQuestCondition, public IModelLink {
public:
    std::shared_ptr<InventoryModel::Item> ItemToFind = std::make_shared<InventoryModel::Item>();
    bool HideCounter = false;

    bool Init() override;
    std::string GetGUIType() const override { return "FindItem"; }
    std::string ClassName() const override { return "FindItemCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    // Also the wanted item's path.
    bool ContainsText(const std::string& text) const override;
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    std::string GetLinkPath() const override { return ItemToFind ? ItemToFind->ItemName : std::string(); }
    void SetLinkedModel(const std::shared_ptr<DataNode>& model) override {
        if (ItemToFind) ItemToFind->SetLinkedModel(model);
    }

    // ---- the balance simulation's item search (shared by every condition kind's simulation)
    // Starts a run: the depth and the clock of the budget start again.
    bool Simulate(SimulationContext& context) override;
    // Obtains the item by any route: the locations holding it (through their keys), monsters, its
    // collection, a purchase, its recipe. False when none remains, the run's budget is spent or the craft
    // depth is reached; every step not taken is logged.
    static bool SimulateFindItem(const InventoryModel::Item& item, SimulationContext& context);
    // Kills monsters that yield the item until it is held; bounded by the budget and MaxMonsterKills.
    static bool SimulateFindItemInMonster(const InventoryModel::Item& item, SimulationContext& context);
    // Crafts the item from its recipe, searching the ingredients; false without a recipe.
    static bool SimulateFindInCraft(const InventoryModel::Item& item, SimulationContext& context);
    // Every needed and charger item held; each one missing is logged.
    static bool IsCollectionCompleted(const SimulationHooks::Collection& collection, SimulationContext& context);
    // Searches the missing items once; a nested call is refused.
    static bool SearchForCollectionItems(const SimulationHooks::Collection& collection, SimulationContext& context);
    // Hands the collection in: its items spent, its rewards added, its count and the player's grown by 1.
    static void UseCollection(const SimulationHooks::Collection& collection);
    // The count of the player's entry of the path (0 without one) is at least needCount.
    static bool IsItemEnough(const std::string& itemPath, int needCount);
    static bool IsAdditionalEnough(const std::string& itemPath, int needCount) {
        return IsItemEnough(itemPath, needCount);
    }
    // More than the budget has passed since the run began, or no run began.
    static bool IsBudgetSpent();

    static constexpr std::chrono::seconds SearchBudget{2};
    static constexpr int MaxCraftLevel = 3;
    // Kills one monster route may make before it gives up.
    static constexpr int MaxMonsterKills = 20;

    static inline bool collectionSearchInProgress = false;
    static inline std::optional<SimulationClock::TimePoint> startTime;  // none: no run began
    static inline int craftLevel = 0;

    static void Describe(engine::Schema<FindItemCondition>& s);
};

class BuyItemCondition : public FindItemCondition {
public:
    std::string GetGUIType() const override { return "BuyItem"; }
    std::string ClassName() const override { return "BuyItemCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;

    static void Describe(engine::Schema<BuyItemCondition>& s);
};
