/*
 * Opens a window on the collection that holds a given item and fills it with that collection's
 * needed items. CollectionsStarter::Show creates the window through a starter, whose SetupModels
 * hands the item and the arrow flag to the view. Init then finds the collection by name, sets the
 * caption and fills the list, and PointAtItem places the arrow last. SetupModels has to run before
 * Init, because Init reads both values.
 */
#include "inventory/window/CollectionsView.h"

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "inventory/CollectionModel.h"
#include "inventory/widgets/ItemsList.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

QM_COMPONENT(CollectionsView, "CollectionsView");

void CollectionsStarter::SetupModels(ViewController* window) {
    auto* view = dynamic_cast<CollectionsView*>(window);
    if (!view) {
        engine::Debug::LogError("Collections/CollectionsWindow: the window is of another kind");
        return;
    }
    view->itemToShow = item_;
    view->showHintArrow = arrow_;
}

CollectionsView* CollectionsStarter::Show(std::shared_ptr<InventoryModel::Item> itemToShow, bool showHintArrow) {
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows
                   ? windows->CreateWindow(std::make_shared<CollectionsStarter>(std::move(itemToShow), showHintArrow))
                   : nullptr;
    auto* view = ref ? dynamic_cast<CollectionsView*>(ref->View()) : nullptr;
    // One check covers three failures: no windows manager, a window that was not created, and a
    // view of another kind.
    if (!view) {
        engine::Debug::LogError("Collections/CollectionsWindow could not be opened");
        return nullptr;
    }
    view->Show();
    return view;
}

void CollectionsView::Init() {
    QMViewController::Init();
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    // With no item the name stays empty, and an empty name skips the model lookup below, so
    // collection_ ends up null and the window lists nothing.
    const std::string name = itemToShow ? PlayerHooks::findCollectionContainingItem(itemToShow->ItemName) : "";
    collection_ = state && !name.empty() ? state->GetModel<CollectionModel>(CollectionModel::GroupPath + "." + name)
                                         : nullptr;
    // Hidden ahead of the early returns, so the arrow shows only after PointAtItem has found the
    // item's cell.
    if (auto* arrow = hintArrow.Get(this)) arrow->SetActive(false);
    if (!collection_) {
        engine::Debug::LogWarning("The collections window finds no collection holding " +
                                  (itemToShow ? itemToShow->ItemName : std::string("no item")));
        return;
    }
    if (auto* label = caption.Get(this))
        label->SetText(MessageBoxViewController::LocalizedText("ID_Text_" + collection_->GetFullPath()));
    auto* list = itemsList.Get(this);
    if (!list) {
        engine::Debug::LogError("Collections/CollectionsWindow has no items list; it lists nothing");
        return;
    }
    // Each needed item with its count.
    std::vector<ItemsList::ItemPtr> items;
    for (const auto& need : collection_->GetItemsNeeded())
        if (need) items.push_back(need);
    list->Init(collection_, this, std::move(items), false, false, true);
    // PointAtItem reads the list's rewards and cells, so the list has to be filled first.
    if (showHintArrow) PointAtItem();
}

void CollectionsView::PointAtItem() {
    auto* list = itemsList.Get(this);
    auto* arrow = hintArrow.Get(this);
    if (!list || !arrow || !itemToShow) return;
    const auto& rewards = list->Rewards();
    // Reward i is taken to sit in cell i, and the shorter of the two bounds the loop: with 5
    // rewards and 3 cells only 0 to 2 are looked at. Items are matched by name, so the entry need
    // not be the same object as itemToShow. The first match wins, and without one the arrow stays
    // hidden.
    for (std::size_t i = 0; i < rewards.size() && i < list->cells.size(); ++i) {
        auto* cell = list->cells[i].Get();
        if (!cell || !rewards[i] || rewards[i]->ItemName != itemToShow->ItemName) continue;
        auto at = cell->transform()->position();
        arrow->transform()->SetPosition(at);
        arrow->SetActive(true);
        return;
    }
}

bool CollectionsView::ArrowShown() const {
    auto* arrow = const_cast<CollectionsView*>(this)->hintArrow.Get(const_cast<CollectionsView*>(this));
    return arrow && arrow->activeSelf();
}

void CollectionsView::Describe(engine::Schema<CollectionsView>& s) {
    s.Base<QMViewController>()
        .Field("caption", &CollectionsView::caption)
        .Field("itemsList", &CollectionsView::itemsList)
        .Field("hintArrow", &CollectionsView::hintArrow);
}
