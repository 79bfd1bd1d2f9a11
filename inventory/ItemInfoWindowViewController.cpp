/*
 * Shows one item with its name, count and price, and passes use and buy clicks on to the source
 * that opened the window. Open creates the window with a starter, whose SetupModels fills in the
 * item and source that Init then reads for labels and buttons. Two hooks, installed during static
 * initialization, let other code open the window with a source object or with a plain callback.
 */
#include "ItemInfoWindowViewController.h"

#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

QM_COMPONENT(ItemInfoWindowViewController, "ItemInfoWindowViewController");

namespace {
ViewController* Open(std::shared_ptr<InventoryModel::Item> item, IItemInfo* source, std::shared_ptr<void> sourceModel,
                     bool overrideUse, ViewController* parent) {
    auto* wm = InstancesManager::WindowsManager();
    if (!wm || !item) return nullptr;
    auto ref = wm->CreateWindow(
        parent, std::make_shared<ItemInfoWindowStarter>(item, source, std::move(sourceModel), overrideUse));
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("GUI/Inventory/ItemInfoWindow could not be opened for " + item->ItemName);
        return nullptr;
    }
    window->Show();
    return window;
}

// A use offered as a callback, kept by the window it was made for.
class CallbackUse : public IItemInfoUse {
public:
    explicit CallbackUse(std::function<void(std::shared_ptr<ItemModel>)> use) : use_(std::move(use)) {}
    // The callback takes the model rather than the record, so the count is not passed on.
    void UseItem(const std::shared_ptr<InventoryModel::Item>& item) override {
        if (use_ && item) use_(item->Model);
    }

private:
    std::function<void(std::shared_ptr<ItemModel>)> use_;
};

[[maybe_unused]] const bool installed = [] {
    ItemInfoHooks::open = [](std::shared_ptr<InventoryModel::Item> item, IItemInfo* source, bool overrideUse,
                             ViewController* parent) {
        return Open(std::move(item), source, nullptr, overrideUse, parent);
    };
    PlayerHooks::showItemInfoWithUse = [](std::shared_ptr<InventoryModel::Item> item,
                                          std::function<void(std::shared_ptr<ItemModel>)> use) {
        auto source = std::make_shared<CallbackUse>(std::move(use));
        // The bare pointer is taken before ownership moves. The window sees the callback through
        // Source, while SourceModel keeps it alive; without that it would be destroyed as soon as
        // this hook returns.
        auto* raw = source.get();
        return Open(std::move(item), raw, std::move(source), false, nullptr);
    };
    return true;
}();
}  // namespace

// Has to run before Init, which fills the labels and decides on the use button from these fields.
// A window of another type is left as it is.
void ItemInfoWindowStarter::SetupModels(ViewController* window) {
    auto* w = dynamic_cast<ItemInfoWindowViewController*>(window);
    if (!w) return;
    w->Item = item_;
    w->Source = source_;
    w->SourceModel = model_;
    w->OverrideUse = overrideUse_;
}

// OverrideUse shows the button even when the source has no use of its own; a click then just
// closes the window.
bool ItemInfoWindowViewController::CanUse() const {
    return OverrideUse || dynamic_cast<IItemInfoUse*>(Source) != nullptr;
}

void ItemInfoWindowViewController::Init() {
    QMViewController::Init();
    // Without an item the labels keep their text; the buttons are still hooked, and their handlers
    // return early.
    if (Item) {
        if (auto* l = nameLabel.Get(this)) l->SetText(MessageBoxViewController::LocalizedText(Item->ItemName));
        if (auto* l = countLabel.Get(this)) l->SetText(std::to_string(Item->Count));
        if (auto* l = priceLabel.Get(this); l && Item->Model) l->SetText(std::to_string(Item->Model->Price));
    }
    engine::Ref<ItemInfoWindowViewController> self(this);
    if (auto* go = useButton.Get(this)) {
        go->SetActive(CanUse());
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->UseButtonClick();
        });
    }
    if (auto* go = buyButton.Get(this))
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->BuyButtonClick();
        });
}

void ItemInfoWindowViewController::UseButtonClick() {
    if (!Item) return;
    // When the source handles the use, the window stays open and closing it is left to the source.
    if (auto* use = dynamic_cast<IItemInfoUse*>(Source)) {
        use->UseItem(Item);
        return;
    }
    // The item's own use comes with the inventory window; here the window only closes.
    Close();
}

void ItemInfoWindowViewController::BuyButtonClick() {
    if (!Item || !PlayerController::IsExists()) return;
    engine::Ref<ItemInfoWindowViewController> self(this);
    // The callback holds its own share of the item, so the record outlives the window if that
    // closes during the purchase.
    auto item = Item;
    PlayerController::Instance()->BuyItem(
        *item,
        [self, item](bool ok) {
            // The source is reached through the window. If the purchase failed or the window has
            // closed meanwhile, the source is not told.
            auto* w = self.Get();
            if (!ok || !w) return;
            if (auto* buy = dynamic_cast<IItemInfoBuy*>(w->Source)) buy->BuyItem(item);
        },
        this);
}
