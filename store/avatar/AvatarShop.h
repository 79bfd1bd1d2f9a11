#pragma once
// The dressing room, the scene "CharCustomization": its script opens the avatar shop window, the paged item
// grid with one tab per clothing kind, on the kind asked for (hair by default); the window's close takes the
// town back instead of closing it. Every tab but the gender tab lists the current gender's clothing from the
// shop's pool; the window answers the item information window's buy, wear and take off for the cell of its
// current page, and shows the bonuses of what is worn.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "inventory/window/InventoryWindowViewController.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/items/IItemInfo.h"
#include "store/ShopModel.h"

class AvatarCameraShot;
class AvatarShopItem;
class MakePhotoController;

class AvatarShopWindowController : public InventoryWindowViewController, public IItemInfoBuy, public IItemInfoEquip {
public:
    static inline const std::string FirstScreenshotMakerPath = "Screenshot/FirstScreenshotMakerForAvatarShop";
    static inline const std::string ScreenshotMakerPath = "Screenshot/ScreenshotMakerForAvatarShop";

    engine::ui::ObjectRef<InventoryPage> genderPageTemplate;  // kept inactive
    engine::ui::ObjectRef<engine::ui::UISprite> contentPanelIcon;
    engine::ui::ObjectRef<engine::ui::UILabel> contentPanelTitle;
    engine::ui::ObjectRef<MakePhotoController> makePhotoController;
    engine::ui::ObjectRef<engine::ui::UILabel> xpLabel, moneyLabel, energyLabel;
    std::shared_ptr<ShopModel> shop;

    void Init() override;
    void HideAnimation() override;
    // Leaves for the town, the window going with the scene; refused (logged) while a scene change runs.
    void Close() override;
    Items GetSelectedItems() override;
    void ShowPages() override;
    void FillItems(bool showPages, bool onlyUpdate) override;

    void BuyItem(const std::shared_ptr<InventoryModel::Item>& item) override;
    void ChangeEquip(const std::shared_ptr<InventoryModel::Item>& item) override;
    bool IsEquip(const std::shared_ptr<InventoryModel::Item>& item) override;
    bool IsOwned(const std::shared_ptr<InventoryModel::Item>& item) override;
    bool IsDefault(const std::shared_ptr<InventoryModel::Item>& item) override;

    // The first cell of the current page showing that item; null (logged once per item) when none does.
    AvatarShopItem* GetAvatarItem(const std::shared_ptr<InventoryModel::Item>& item);
    // Refills the pages in place, as after a change of gender.
    void OnGenderChanged() { FillItems(false, true); }
    void UpdateCoefficients();

    // The pool's entries a tab of `kind` lists for an avatar of `type`, in the pool's order.
    static Items SelectAvatarItems(const Items& pool, ItemModel::ItemType kind, PlayerInfoModel::AvatarType type);
    // "Female", "Male" or "None": the path part of a gender's clothing.
    static std::string GenderName(PlayerInfoModel::AvatarType type);
    // "+{0}%" or "-{0}%" of a fraction, its percent rounded half to even.
    static std::string BonusText(const std::string& sign, float fraction);

    static void Describe(engine::Schema<AvatarShopWindowController>& s);

protected:
    void OnDestroyed() override;

private:
    bool GenderTabSelected() const;
    engine::Connection coinsChanged_{}, crystalsChanged_{}, coefficientsChanged_{};
    std::string missingCellLogged_;
};

class AvatarShopWindowStarter : public InventoryWindowStarter {
public:
    using InventoryWindowStarter::InventoryWindowStarter;
    std::string GetGroup() const override { return "AvatarShop"; }
    std::string GetName() const override { return "AvatarShopWindow"; }
    void SetupModels(ViewController* window) override;
};

// Leaving holds the scene change behind the loading cover (at 0.2) until the studio has rendered the avatar's
// four pictures; then the small one is uploaded (skipped offline) and the change goes on. The studio's wait for
// a body is bounded, so the cover never stays for ever: a studio that made no picture is logged and the
// change goes on without an upload.
class AvatarShop : public SceneBehaviourEx {
public:
    static constexpr float LeavingProgress = 0.2f;

    // The clothing kind whose tab opens first; back to hair once the window opened.
    static inline ItemModel::ItemType StartupPad = ItemModel::ItemType::AvatarHair;

    bool makingAvatar = false;  // the pictures are being rendered for leaving

    AvatarShopWindowController* Window() const { return window_.Get(); }
    // The scene manager's blocking hook before the next scene loads: writes 0.2; the first call starts the studio.
    void OnPreloadLevelBlocking(float& progress);
    void AvatarMaker_OnAvatarMade(AvatarCameraShot* studio);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void ReleaseSceneChange();
    engine::Ref<AvatarShopWindowController> window_;
    engine::Ref<AvatarCameraShot> studio_;
    bool blocking_ = false;
};
