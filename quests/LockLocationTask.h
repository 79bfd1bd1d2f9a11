#pragma once
// Locks a location behind a key item: the item joins the location's needed key items (with a lock timer
// when `LockTime` is set, after which the lock ends by itself).
#include <memory>
#include <string>

#include "IQuestTask.h"
#include "core/state/IModelLink.h"
#include "player/InventoryModel.h"

class LocationModel;

class LockLocationTask : public IQuestTask, public IModelLink {
public:
    std::string Destination;  // the location's path
    std::shared_ptr<InventoryModel::Item> InvItem = std::make_shared<InventoryModel::Item>();
    float LockTime = 0;  // seconds; 0: no timer

    bool Execute() override;
    bool ContainsText(const std::string& text) const override {
        return Mentions(Destination, text) || (InvItem && Mentions(InvItem->ItemName, text));
    }
    // The item model is looked up first: the simulation runs without prepared links.
    bool Simulate(SimulationContext& context) override;
    std::shared_ptr<IQuestTask> Clone() const override {
        auto clone = std::make_shared<LockLocationTask>(*this);
        clone->InvItem = CloneItem();
        return clone;
    }
    // A copy of the task's item entry; null without one.
    std::shared_ptr<InventoryModel::Item> CloneItem() const { return InvItem ? InvItem->CloneItem() : nullptr; }
    std::string ClassName() const override { return "LockLocationTask"; }
    void LockLocation(const std::shared_ptr<LocationModel>& location);
    std::string GetLinkPath() const override { return InvItem ? InvItem->ItemName : std::string(); }
    void SetLinkedModel(const std::shared_ptr<DataNode>& model) override {
        if (InvItem) InvItem->SetLinkedModel(model);
    }

    static void Describe(engine::Schema<LockLocationTask>& s);
};
