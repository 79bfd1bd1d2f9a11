#pragma once
// The received-items window: a table of item icons with their counts, for a set of items the player gets
// outside a scene. Depending on how it is opened it only shows them, grants them at once, or grants them as
// drops that fly to their counters when it closes.
#include <functional>
#include <memory>
#include <vector>

#include "gui/windows/QMViewController.h"
#include "platform/ui/layout/UITable.h"
#include "player/InventoryModel.h"
#include "player/ResourceAnalytics.h"

class DropData;

class BoughtWindowViewController : public QMViewController {
public:
    // Sets one icon cell up for an entry (its definition resolved); the inventory's item cells install the
    // full form, until then the cell's own sprite and its "Count" label are set.
    using CellSetup =
        std::function<void(engine::GameObject* cell, const InventoryModel::Item& entry, ViewController* owner)>;
    static inline CellSetup initItemCell;

    std::vector<InventoryModel::Item> Items;
    ResourceAnalytics::ItemType ResourceOrigin = ResourceAnalytics::ItemType::Unknown;
    bool NoDrop = true;
    bool OnlyShow = false;

    engine::ui::ObjectRef<engine::GameObject> itemTemplate;  // the cell copied per entry
    engine::ui::ObjectRef<engine::ui::UITable> table;
    std::vector<std::shared_ptr<DropData>> dropData;  // the drops recorded for this window

    // The open window, or none.
    static BoughtWindowViewController* Instance() { return instance.Get(); }

    void Init() override;
    // Records the entries' drops (unshown); applyImmediate grants them at once.
    void Drop(bool applyImmediate);
    void Close() override;
    // The cells made by Init, in order.
    const std::vector<engine::Ref<engine::GameObject>>& Cells() const { return cells_; }
    // The entries with packs replaced by their content.
    static std::vector<InventoryModel::Item> Expand(const std::vector<InventoryModel::Item>& items);

    static void Describe(engine::Schema<BoughtWindowViewController>& s);

protected:
    void OnDestroyed() override;

private:
    static inline engine::Ref<BoughtWindowViewController> instance;
    std::vector<engine::Ref<engine::GameObject>> cells_;
};
