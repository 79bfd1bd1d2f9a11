/*
 * Registers the dressing room's pages and fills the gender page. That page adopts its template's
 * cells on the first fill and afterwards only binds them to a slice of the item list.
 */
#include "store/avatar/AvatarShopPage.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerController.h"

QM_COMPONENT(AvatarShopPage, "AvatarShopPage");
QM_COMPONENT(AvatarShopGenderPage, "AvatarShopGenderPage");

void AvatarShopPage::Describe(engine::Schema<AvatarShopPage>& s) { s.Base<ShopPage>(); }

int AvatarShopGenderPage::FillItemsPage(int index, const Items& items, int startIndex) {
    pageIndex = index;
    const int cells = static_cast<int>(genderItems.size());
    // Adopting is done once; on a later fill the cells are already listed and would otherwise be
    // initialised and added again.
    if (itemCells.empty())
        for (auto& ref : genderItems)
            if (auto* cell = ref.Get(this)) {
                InitNewItem(cell);
                itemCells.emplace_back(cell);
            }
    // With 2 cells, 3 items and start 2, only cell 0 is filled, yet the result is 4, past the end
    // of the list.
    for (int k = 0; k < cells && startIndex + k < static_cast<int>(items.size()); ++k) {
        auto* cell = genderItems[k].Get(this);
        const auto& item = items[startIndex + k];
        if (!cell || !item) continue;
        // Prefers the controller's shop entry for the item and falls back to the item as given.
        auto entry = PlayerController::IsExists() ? PlayerController::Instance()->GetShopModelItem(*item) : nullptr;
        cell->gameObject()->SetActive(true);
        cell->Fill(entry ? entry : item);
    }
    return startIndex + cells;
}

void AvatarShopGenderPage::Describe(engine::Schema<AvatarShopGenderPage>& s) {
    s.Base<InventoryPage>().Field("genderItems", &AvatarShopGenderPage::genderItems);
}
