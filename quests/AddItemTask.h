#pragma once
// Gives an item: to a location as a prioritised reward of its hidden-object scene (or, previewing, only
// listed among its possible rewards), or to an inventory.
#include <memory>
#include <string>

#include "IQuestTask.h"
#include "core/state/IModelLink.h"
#include "player/InventoryModel.h"

class AddItemTask : public IQuestTask, public IModelLink {
public:
    std::string Destination;  // a location's or an inventory's path
    std::shared_ptr<InventoryModel::Item> InvItem = std::make_shared<InventoryModel::Item>();
    bool Temporary = false;

    bool Execute() override;
    bool ContainsText(const std::string& text) const override {
        return Mentions(Destination, text) || (InvItem && Mentions(InvItem->ItemName, text));
    }
    // The item model is looked up first: the simulation runs without prepared links.
    bool Simulate(SimulationContext& context) override;
    std::shared_ptr<IQuestTask> Clone() const override {
        auto clone = std::make_shared<AddItemTask>(*this);
        clone->InvItem = CloneItem();
        return clone;
    }
    // A copy of the task's item entry; null without one.
    std::shared_ptr<InventoryModel::Item> CloneItem() const { return InvItem ? InvItem->CloneItem() : nullptr; }
    std::string ClassName() const override { return "AddItemTask"; }
    void AddItem(const std::shared_ptr<DataNode>& destination, bool addPreviewOnly);
    std::string GetLinkPath() const override { return InvItem ? InvItem->ItemName : std::string(); }
    void SetLinkedModel(const std::shared_ptr<DataNode>& model) override {
        if (InvItem) InvItem->SetLinkedModel(model);
    }

    static void Describe(engine::Schema<AddItemTask>& s);
};
