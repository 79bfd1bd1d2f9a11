#pragma once
// The use-item button of the inventory cell, the item information window and the buy confirmation: bound to
// one inventory entry, enabled only when the item can be used now and the player holds one, and raising
// OnUsed on a click. It never uses or spends the item: its listener does.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/text/UILabel.h"
#include "player/InventoryModel.h"

class ButtonUse : public SceneBehaviourEx {
public:
    engine::Event<engine::GameObject*> OnUsed;

    // Binds the entry; `setUsable` treats the item as usable whatever its definition says.
    void Init(std::shared_ptr<InventoryModel::Item> invItem, bool setUsable);
    // Runs again after the held count may have changed.
    void UpdateButton();
    void DeInit();
    // The player's count of the bound item; 0 without one.
    int GetInventoryCount() const;
    void OnUseClicked(engine::GameObject* source);

    const std::shared_ptr<InventoryModel::Item>& Item() const { return item; }

    static void Describe(engine::Schema<ButtonUse>& s);

protected:
    void OnCreate() override;

private:
    std::shared_ptr<InventoryModel::Item> item;
    engine::Ref<engine::ui::UILabel> useText;
    bool setUsable = false;
};
