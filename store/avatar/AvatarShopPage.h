#pragma once
// The dressing room's pages: ordinary pages of clothing cells, and the gender page whose cells are laid out
// in its template, one per look.
#include <vector>

#include "store/avatar/AvatarShopItem.h"
#include "store/shop/ShopWindowViewController.h"

class AvatarShopPage : public ShopPage {
public:
    static void Describe(engine::Schema<AvatarShopPage>& s);
};

class AvatarShopGenderPage : public InventoryPage {
public:
    std::vector<engine::ui::ObjectRef<AvatarShopGenderItem>> genderItems;

    // Fills the template's cells in order; a cell past the items keeps what it showed. Returns the start of
    // the next page (start + the number of gender cells).
    int FillItemsPage(int pageIndex, const Items& items, int startIndex) override;

    static void Describe(engine::Schema<AvatarShopGenderPage>& s);
};
