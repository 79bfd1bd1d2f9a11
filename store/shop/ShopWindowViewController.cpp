/*
 * Decides which entries each shop tab offers and passes purchases and uses on to the cells. The
 * starter hands the window its shop, player and scroll setting; GetSelectedItems then filters the
 * entry pool for the selected tab and the player's level. A purchase reported by item is routed to
 * the matching cell on the current page. At program start the code also installs the hook through
 * which the inventory window opens the shop.
 */
#include "store/shop/ShopWindowViewController.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "player/items/ItemPackModel.h"
#include "store/shop/ShopItem.h"

using Type = ItemModel::ItemType;

// Cells that are empty or of another type fail the cast and are skipped.
void ShopPage::UpdateBuyButtons() {
    for (const auto& ref : ItemCells())
        if (auto* cell = dynamic_cast<ShopItem*>(ref.Get())) cell->UpdateBuyButton();
}

// The base class sets up its part first. A window of the wrong type is logged and keeps only that
// part.
void ShopWindowStarter::SetupModels(ViewController* window) {
    InventoryWindowStarter::SetupModels(window);
    auto* shopWindow = dynamic_cast<ShopWindowViewController*>(window);
    if (!shopWindow) {
        engine::Debug::LogError("The window Shop/ShopWindow is no shop window");
        return;
    }
    shopWindow->shop = ShopModel::Get();
    if (PlayerController::IsExists()) shopWindow->playerInfo = PlayerController::Instance()->PlayerInfo();
    shopWindow->scrollPageToExistingItems = scrollPageToExistingItems;
}

std::shared_ptr<InventoryModel::Item> ShopWindowViewController::SpecialEntry(const std::string& itemPath) const {
    if (!shop) return nullptr;
    const auto* entry = shop->SpecialItems.Find(itemPath);
    return entry ? *entry : nullptr;
}

// Builds the list in a fixed order: specials, then packs, then single items. Packs are added in
// reverse pool order, so a pool of pack A, pack B, item C and item D gives B, A, C, D after the
// specials. It uses only its arguments and no window state.
InventoryWindowViewController::Items ShopWindowViewController::SelectEntries(const InvButton& tab,
                                                                             const ShopModel* shop, const Items& pool,
                                                                             int level) {
    auto allowed = [level](const std::shared_ptr<InventoryModel::Item>& e) {
        // The limit is inclusive: an entry needing level 5 is hidden at level 4 and shown at level
        // 5.
        return e && e->Model && e->Model->NeededLevel <= level;
    };
    Items specials, packs, others;
    // Specials appear only on a tab marked as top button, and their type is not compared with the
    // tab's.
    if (tab.TopButton && shop)
        for (const auto& [path, entry] : shop->SpecialItems)
            if (allowed(entry)) specials.push_back(entry);
    for (const auto& entry : pool) {
        if (!allowed(entry)) continue;
        const auto* pack =
            entry->Model->Type == Type::ItemPack ? dynamic_cast<const ItemPackModel*>(entry->Model.get()) : nullptr;
        // A pack is listed under the type it contains, given by its SubType. One that does not
        // match can still land in the others on a tab whose type is ItemPack.
        if (pack && pack->SubType == tab.Type)
            packs.push_back(entry);
        else if (entry->Model->Type == tab.Type)
            others.push_back(entry);
    }
    Items out = std::move(specials);
    out.insert(out.end(), packs.rbegin(), packs.rend());
    out.insert(out.end(), others.begin(), others.end());
    return out;
}

InventoryWindowViewController::Items ShopWindowViewController::GetSelectedItems() {
    // A selection outside the tabs, such as -1, gives an empty list instead of an invalid index.
    if (selectedTab < 0 || selectedTab >= static_cast<int>(tabs.size())) return {};
    // Without player data the level counts as 0, so only entries needing level 0 or less remain.
    const int level = playerInfo ? playerInfo->Level() : 0;
    return SelectEntries(tabs[selectedTab], shop.get(), shopItemsPool, level);
}

void ShopWindowViewController::OnWindowActualSizeInit() { InventoryWindowViewController::OnWindowActualSizeInit(); }

// Searches the current page only; a matching item on another page gives null.
ShopItem* ShopWindowViewController::GetShopItemByItemName(const std::string& itemFullPath) const {
    const int current = GetCurrentPage();
    int index = 0;
    for (const auto& ref : pages) {
        auto* page = ref.Get();
        if (!page || !page->gameObject()->activeSelf()) continue;
        // The page number counts active pages only. With page A inactive and B and C active,
        // current page 1 means C. The counter must therefore advance after the inactive pages have
        // been skipped.
        if (index++ != current) continue;
        for (const auto& cellRef : page->ItemCells())
            if (auto* cell = dynamic_cast<ShopItem*>(cellRef.Get());
                cell && cell->gameObject()->activeSelf() && cell->Entry() && cell->Entry()->ItemName == itemFullPath)
                return cell;
    }
    return nullptr;
}

// Nothing is bought here: the cell is told of a finished purchase. If the item is not on the
// current page, nothing is updated.
void ShopWindowViewController::BuyItem(const std::shared_ptr<InventoryModel::Item>& item) {
    if (!item) return;
    if (auto* cell = GetShopItemByItemName(item->ItemName)) cell->OnBought();
}

void ShopWindowViewController::UseItem(const std::shared_ptr<InventoryModel::Item>& item) {
    // The windows close only when the use succeeds; a refused use leaves them open.
    if (item && item->Model && item->Model->Use()) CloseAllChain();
}

// Refreshes every active page, not just the current one.
void ShopWindowViewController::UpdateBuyButtons() {
    for (const auto& ref : pages)
        if (auto* page = dynamic_cast<ShopPage*>(ref.Get()); page && page->gameObject()->activeSelf())
            page->UpdateBuyButtons();
}

void ShopWindowViewController::OnDestroyed() {
    InventoryWindowViewController::OnDestroyed();
    shopItemsPool.clear();
}

QM_COMPONENT(ShopPage, "ShopPage");
QM_COMPONENT(ShopWindowViewController, "ShopWindowViewController");

namespace {
[[maybe_unused]] const bool shopWindowViewControllerInstalled = [] {
    // Each call creates a new shop window for the given item type. A missing manager, window or
    // view ends the call quietly.
    InventoryWindowViewController::openShop = [](ItemModel::ItemType kind) {
        if (auto* wm = InstancesManager::WindowsManager())
            if (auto ref = wm->CreateWindow(std::make_shared<ShopWindowStarter>(kind, false)))
                if (auto* view = ref->View()) view->Show();
    };
    return true;
}();
}  // namespace

void ShopPage::Describe(engine::Schema<ShopPage>& s) { s.Base<InventoryPage>(); }

void ShopWindowViewController::Describe(engine::Schema<ShopWindowViewController>& s) {
    s.Base<InventoryWindowViewController>();
}
