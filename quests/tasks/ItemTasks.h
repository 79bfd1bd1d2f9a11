#pragma once
// Tasks on items: RemoveItemTask takes a quest item back (from the player's inventory, or out of a
// location's possible rewards); SetItemVisibilityTask shows or hides an item in the game's lists.
#include <memory>
#include <string>

#include "core/state/IModelLink.h"
#include "player/InventoryModel.h"
#include "player/ItemModel.h"
#include "quests/IQuestTask.h"

class RemoveItemTask : public IQuestTask, public IModelLink {
public:
    std::shared_ptr<InventoryModel::Item> InvItem = std::make_shared<InventoryModel::Item>();
    std::string Destination;  // "" or an inventory's path: the player's inventory; else a location's path

    bool Execute() override;
    bool ContainsText(const std::string& text) const override { return InvItem && Mentions(InvItem->ItemName, text); }
    std::shared_ptr<IQuestTask> Clone() const override;
    std::string ClassName() const override { return "RemoveItemTask"; }
    std::string GetLinkPath() const override { return InvItem ? InvItem->ItemName : std::string(); }
    void SetLinkedModel(const std::shared_ptr<DataNode>& model) override {
        if (InvItem) InvItem->SetLinkedModel(model);
    }

    static void Describe(engine::Schema<RemoveItemTask>& s);

private:
    void RemoveFrom(InventoryModel& inventory) const;
};

class SetItemVisibilityTask : public IQuestTask, public IModelLink {
public:
    std::string ItemName;
    bool Visible = true;
    std::shared_ptr<ItemModel> item;  // linked from ItemName; not data

    bool Execute() override;
    bool Simulate(SimulationContext&) override { return true; }
    bool ContainsText(const std::string& text) const override { return Mentions(ItemName, text); }
    std::shared_ptr<IQuestTask> Clone() const override { return std::make_shared<SetItemVisibilityTask>(*this); }
    std::string ClassName() const override { return "SetItemVisibilityTask"; }
    std::string GetLinkPath() const override { return ItemName; }
    void SetLinkedModel(const std::shared_ptr<DataNode>& model) override {
        item = std::dynamic_pointer_cast<ItemModel>(model);
    }

    static void Describe(engine::Schema<SetItemVisibilityTask>& s);
};
