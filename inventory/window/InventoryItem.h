#pragma once
// The plain inventory cell: the item's icon, name, count and description, and a use button when the item
// is usable; a use that works closes the window, and the last one fades the cell out of its page.
#include <memory>

#include "gui/widgets/Paginator.h"
#include "inventory/window/ButtonUse.h"
#include "inventory/window/InventoryPage.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

class InventoryItem : public BaseInventoryItem {
public:
    static inline const std::string CountTextId = "ID_Text_InventoryCountOrgString";

    engine::ui::ObjectRef<engine::ui::UISprite> sprite;
    engine::ui::ObjectRef<engine::ui::UILabel> itemName, itemCount, description;
    engine::ui::ObjectRef<ButtonUse> use;

    void Fill(const std::shared_ptr<InventoryModel::Item>& item) override;
    void RemoveItem() override;
    const std::shared_ptr<InventoryModel::Item>& Shown() const { return invItem; }

    static void Describe(engine::Schema<InventoryItem>& s);

private:
    void OnUsed(engine::GameObject* source);
    void StopListening();

    std::shared_ptr<InventoryModel::Item> invItem;
    engine::Connection used_{};
    bool listening_ = false;
};

// A page dot of the inventory strip: fully shown when active, hidden otherwise.
class InventoryPageDot : public PageDot {
public:
    void SetActive(bool active) override;
};
