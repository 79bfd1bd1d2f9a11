#pragma once
// The strip of item offers in a location's preview: one cell per offer of "Settings.ItemOfferSettingsModel"
// that may be shown now, built once when the preview is set up. A cell buys its item (then offers its use),
// uses an owned one, or opens a bought pack; a used item or an opened pack takes its cell away, and since an
// amulet may change the scene's modes the preview mounts its location again and redraws its picture and modes.
// The strip slides out once its last cell is gone.
#include <memory>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "player/items/IItemInfo.h"
#include "store/ShopModel.h"
#include "store/offers/ItemOfferSettingsModel.h"

class BuyButton;
class HOPreviewWindowController;
class ItemOfferCell;
namespace engine::ui {
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine::ui

class ItemOfferWindowController : public SceneBehaviourEx, public IItemInfo {
public:
    static constexpr float SlideDistance = 300;  // UI units the empty strip moves left
    static constexpr float SlideSeconds = 0.5f;

    engine::ui::ObjectRef<engine::ui::UIGrid> grid;
    engine::ui::ObjectRef<engine::GameObject> itemOfferCellTemplate;
    std::vector<engine::Ref<ItemOfferCell>> itemOfferCells;
    engine::Ref<HOPreviewWindowController> preview;  // the host; null in a strip shown on its own

    // Builds the cells; false (the strip deactivated) when no offer may be shown.
    bool Init(HOPreviewWindowController* host);
    // After its item was used or its pack opened.
    void RemoveItemOffer(ItemOfferCell* cell);
    ViewController* Window() const;

    static void Describe(engine::Schema<ItemOfferWindowController>& s);
};

class ItemOfferCell : public SceneBehaviourEx {
public:
    std::shared_ptr<::ItemModel> ItemModel;
    engine::ui::ObjectRef<engine::GameObject> useButton;
    engine::ui::ObjectRef<BuyButton> buyButton;
    engine::ui::ObjectRef<engine::ui::UILabel> description;
    engine::ui::ObjectRef<engine::ui::UISprite> amuletSprite;
    engine::ui::ObjectRef<engine::GameObject> helpButton;
    engine::Ref<ItemOfferWindowController> controller;
    std::shared_ptr<::ItemModel> amuletModel;
    std::shared_ptr<ShopModel::ShopItem> shopItem;

    void Init(ItemOfferWindowController* owner, const std::shared_ptr<::ItemModel>& item);
    void OnBuyClick(engine::GameObject* source);
    void OnUseClick();
    void OnHelpClick();
    // False on short funds; otherwise the purchase is under way.
    bool TryToBuy();

    static void Describe(engine::Schema<ItemOfferCell>& s);

private:
    void OnBought(bool ok);
    void ShowUse(bool use);
};
