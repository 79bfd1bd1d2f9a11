#pragma once
// The dressing room's cells. A clothing cell shows whether the item is owned (or the level that unlocks it),
// whether it is worn, and one of get / wear / take off (a worn default has none: every kind keeps something
// on). Holding a cell previews a not-worn item on the figure until the press ends, which puts back exactly
// what every kind wore before; one preview at a time in the whole room. A gender cell switches the figure's
// gender for its price, charged every time; gender items never enter the inventory.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerInfoModel.h"
#include "store/shop/ShopItem.h"

class ViewController;
class UISkeletonWidget;

class AvatarShopItem : public ShopItem {
public:
    static inline const std::string OwnedTextId = "ID_Text_AvatarShopWindow_Owned";
    static inline const std::string UnlockLevelTextId = "ID_Text_AvatarWindow_UnlockLevel";

    // A cell is held somewhere in the room (one preview at a time).
    static inline bool pressed = false;

    engine::ui::ObjectRef<engine::ui::UILabel> ownedLabel, dressedLabel;
    engine::ui::ObjectRef<engine::GameObject> buttonEquip, buttonUnEquip;

    bool IsDefault() const { return isDefault; }
    ViewController* EquipWindow() const { return equipWindow.Get(); }
    // The worn clothing saved while this cell's preview lasts; none otherwise.
    const std::optional<PlayerInfoModel::Outfit>& PrevDressed() const { return prevDressed; }

    // A default item the inventory lacks is added once (count 1), so defaults are always owned.
    void Fill(const std::shared_ptr<InventoryModel::Item>& item) override;
    void OnShow(bool current) override;
    void OnHide() override;
    void UpdateBuyButton() override;
    void UpdateInventoryCount() override;
    void OnPictureClick(engine::GameObject* source) override;
    void OnBuyButtonClick() override { OnBuyClick(nullptr); }

    virtual void UpdateOwned(bool owned);
    // Owned: wear or take off; else the item information window.
    virtual void OnBuyClick(engine::GameObject* source);
    virtual void OnEquip();
    virtual void OnUnequip();
    virtual bool IsByLevel() const;
    virtual bool IsOwned() const;
    virtual bool IsEquip() const;

    void ChangeEquip(engine::GameObject* source = nullptr);
    void OnPress();
    void OnRelease();
    // Closes the item information window this cell opened, if it is still open.
    void CloseEquipWindow();

    static void Describe(engine::Schema<AvatarShopItem>& s);

protected:
    void OnDestroyed() override;
    static std::shared_ptr<PlayerInfoModel> Profile();
    static std::shared_ptr<InventoryModel> Held();
    std::string Path() const;
    ItemModel::ItemType Kind() const;
    void HookAvatarControls();

    bool isDefault = false;
    std::optional<PlayerInfoModel::Outfit> prevDressed;
    engine::Ref<ViewController> equipWindow;

private:
    bool holding_ = false;  // this cell's press set `pressed`
    bool avatarHooked_ = false;
};

class AvatarShopGenderItem : public AvatarShopItem {
public:
    static inline const std::string ChangeGenderTextId = "ID_Text_AvatarShop_ChangeGender";

    engine::ui::ObjectRef<UISkeletonWidget> avatar;
    engine::ui::ObjectRef<engine::GameObject> activeSprite;
    PlayerInfoModel::AvatarType gender = PlayerInfoModel::AvatarType::Female;

    void Fill(const std::shared_ptr<InventoryModel::Item>& item) override;
    void UpdateBuyButton() override;
    // The template's texts stay.
    void UpdateDescription() override {}
    void UpdateItemName() override {}
    void UpdatePrice() override {}
    void UpdateOwned(bool) override {}
    void OnBuyClick(engine::GameObject* source) override;
    void OnEquip() override {}
    void OnUnequip() override {}
    bool IsByLevel() const override { return true; }
    bool IsOwned() const override;
    bool IsEquip() const override;
    // Charges the price; short funds open the currency offer and change nothing. Returns whether it changed.
    bool OnChangeGenderClicked();

    static void Describe(engine::Schema<AvatarShopGenderItem>& s);
};
