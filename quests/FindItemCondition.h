#pragma once
// Met when the player has an item: an amount of a player resource (coins, crystals, ...) or a count of an
// inventory entry. BuyItemCondition is the same test offered as a purchase; a quest holding one pays its
// rewards as a special offer.
#include <memory>

#include "BasicQuestCondition.h"
#include "core/state/IModelLink.h"
#include "player/InventoryModel.h"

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

    static void Describe(engine::Schema<FindItemCondition>& s);
};

class BuyItemCondition : public FindItemCondition {
public:
    std::string GetGUIType() const override { return "BuyItem"; }
    std::string ClassName() const override { return "BuyItemCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;

    static void Describe(engine::Schema<BuyItemCondition>& s);
};
