#pragma once
// An inventory: a saved node mapping item paths to entries with counts, and the universal item-and-count
// record every reward, requirement, recipe line and shop line uses. The player's inventory is the node at
// "Inventory.Inventory"; resources that are profile values (coins, crystals, ...) never enter one.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ItemModel.h"
#include "ResourceAnalytics.h"
#include "core/state/ICloneable.h"
#include "core/state/IModelLink.h"
#include "platform/base/Event.h"

class InventoryModel : public DataNode {
public:
    // An item path with a count (-1: unlimited) and its hidden-object reward draw state.
    class Item : public ICloneable, public IModelLink {
    public:
        std::string ItemName;
        int Count = 1;
        float Percentage = 0.5f;
        std::vector<bool> PercentageList;  // the reward draw bag
        bool Prioritized = false;
        std::shared_ptr<ItemModel> Model;  // resolved definition; never saved

        Item() = default;
        Item(std::string name, int count) : ItemName(std::move(name)), Count(count) {}
        Item(std::string name, int count, float percent)
            : ItemName(std::move(name)), Count(count), Percentage(percent) {}
        Item(const std::shared_ptr<ItemModel>& model, int count);
        Item(const std::shared_ptr<ItemModel>& model, int count, float percent);
        Item(const Item& src) = default;
        Item& operator=(const Item&) = default;

        std::shared_ptr<ICloneable> Clone() override { return std::make_shared<Item>(*this); }
        std::shared_ptr<Item> CloneItem() const { return std::make_shared<Item>(*this); }

        // Uses one; a count of 0 or -1 stays. The last one clears the priority and the draw bag.
        void Use();
        // Gives one back unless unlimited.
        void Return() {
            if (Count != -1) ++Count;
        }
        virtual int GetRealItemsCount() const { return Count == -1 ? 1 : Count; }
        // Need a resolved Model.
        virtual int GetRealPrice() const { return Model ? Model->Price : 0; }
        virtual ItemModel::PriceType GetRealPriceResource() const {
            return Model ? Model->PriceResource : ItemModel::PriceType::None;
        }
        virtual bool CanBeBought() const { return ItemModel::CanBeBought(GetRealPrice(), GetRealPriceResource()); }
        // Same path, count and priority; the draw state is not compared.
        bool Compare(const Item& dst) const {
            return ItemName == dst.ItemName && Count == dst.Count && Prioritized == dst.Prioritized;
        }

        std::string GetLinkPath() const override { return ItemName; }
        void SetLinkedModel(const std::shared_ptr<DataNode>& node) override {
            Model = std::dynamic_pointer_cast<ItemModel>(node);
        }
        virtual std::string ToString() const;

        static void Describe(engine::Schema<Item>& s);
    };

    using Entries = engine::OrderedMap<std::string, std::shared_ptr<Item>>;

    static inline const std::string Path = "Inventory.Inventory";

    InventoryModel() : DataNode("Inventory") {}

    // (entry, count added, from shop)
    engine::Event<std::shared_ptr<Item>, int, bool> OnInventoryItemAdded;
    // (entry, count removed); the entry may already have left the inventory.
    engine::Event<std::shared_ptr<Item>, int> OnInventoryItemRemoved;

    // Adds `count` (unchecked) to the entry of the item's path, made when missing; reports ItemWasFound.
    void AddInventoryItem(const std::shared_ptr<ItemModel>& item, int count, bool fromShop);
    // The live entry, or null.
    std::shared_ptr<Item> GetInventoryItem(const std::string& name) const;
    // Entries of that kind with a resolved Model, in stored order.
    std::vector<std::shared_ptr<Item>> GetInventoryItems(ItemModel::ItemType itemType) const;
    // A positive count below the held one is taken off; anything else removes the whole entry.
    void RemoveInventoryItem(const std::shared_ptr<ItemModel>& item, int count,
                             ResourceAnalytics::ItemSpentType origin);
    void RemoveInventoryItem(const std::string& itemPath, int count, ResourceAnalytics::ItemSpentType origin);
    bool IsEnough(const Item& item) const;
    void ClearEvents() {
        OnInventoryItemAdded.Clear();
        OnInventoryItemRemoved.Clear();
    }
    // Entries in stored order.
    std::vector<std::shared_ptr<Item>> Items() const;
    std::size_t ItemsCount() const { return index_.size(); }

    // A copy taken from the shipped data counts as changed until the save holds it: the player's starting
    // inventory is then their own, whatever later shipped data says.
    bool Compare() override;
    ModelLinks GetLinks() override;
    void InitClone(DataNode& clone) override;
    void Deserialized() override;

    static void Describe(engine::Schema<InventoryModel>& s);

private:
    // Stored order as a dictionary keeps it: a removal frees its slot and the next addition takes the slot
    // freed last.
    struct Slot {
        std::string key;
        std::shared_ptr<Item> item;
    };
    void Store(const std::string& key, std::shared_ptr<Item> item);
    void Erase(const std::string& key);
    Entries ItemsForWrite() const;
    void SetItemsFromRead(Entries items);
    void SendSpend(const Item& entry, int removed, ResourceAnalytics::ItemSpentType origin) const;

    std::vector<Slot> slots_;
    std::vector<std::size_t> freeSlots_;
    std::unordered_map<std::string, std::size_t> index_;
};
