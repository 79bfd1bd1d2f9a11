#pragma once
// The dressing room, the scene "CharCustomization": its script opens the avatar shop window, the paged item
// grid with one tab per clothing kind, on the kind asked for (hair by default); the window's close takes the
// town back instead of closing it. The dressed figure and the clothing cells of their own are not built yet:
// the tabs list the clothing the player holds.
#include "core/scripts/SceneBehaviourEx.h"
#include "inventory/window/InventoryWindowViewController.h"

class AvatarShopWindowController : public InventoryWindowViewController {
public:
    // Leaves for the town, the window going with the scene; refused (logged) while a scene change runs.
    void Close() override;

    static void Describe(engine::Schema<AvatarShopWindowController>& s);
};

class AvatarShopWindowStarter : public InventoryWindowStarter {
public:
    using InventoryWindowStarter::InventoryWindowStarter;
    std::string GetGroup() const override { return "AvatarShop"; }
    std::string GetName() const override { return "AvatarShopWindow"; }
};

class AvatarShop : public SceneBehaviourEx {
public:
    // The clothing kind whose tab opens first; back to hair once the window opened.
    static inline ItemModel::ItemType StartupPad = ItemModel::ItemType::AvatarHair;

    AvatarShopWindowController* Window() const { return window_.Get(); }

protected:
    void Start() override;

private:
    engine::Ref<AvatarShopWindowController> window_;
};
