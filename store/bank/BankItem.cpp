/*
 * Fills a bank cell from a catalogue entry: the price comes from the store's product with the same
 * SKU, the count from the assigned pack. A click is only passed on through OnBuyClick; the owner
 * of the cell does the buying.
 */
#include "store/bank/BankItem.h"

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/items/ItemPackModel.h"
#include "player/products/ProductsManager.h"

void BankItem::Init(const std::shared_ptr<ProductShopModel::Item>& entry) {
    entry_ = entry;
    // A null entry is stored, but the labels keep their last texts.
    if (!entry) return;
    const auto identity = ProductsManager::Current() ? ProductsManager::Current()->GetProduct(entry->SKU) : nullptr;
    if (auto* label = price.Get(this))
        label->SetText(identity && identity->info ? identity->info->GetFormatPrice() : "N/A");
    if (!identity || !identity->info) engine::Debug::LogWarning("Bank: the store has no facts of " + entry->SKU);
    std::shared_ptr<ItemPackModel> pack;
    if (CurrentGameState::IsExist() && !entry->AssignedItem.empty())
        pack = CurrentGameState::Instance()->GetModel<ItemPackModel>(entry->AssignedItem);
    // Only the pack's first item supplies the number. Without a pack or a first item the label is
    // blank and not "0".
    if (auto* label = count.Get(this))
        label->SetText(pack && !pack->ItemsList.empty() && pack->ItemsList.front()
                           ? std::to_string(pack->ItemsList.front()->Count)
                           : std::string());
    // After both texts are set, since the layout depends on their sizes.
    if (auto* t = table.Get(this)) t->Reposition();
    if (auto* b = button.Get(this); b && !clickHooked_) {
        // Init may run again for another entry; a second handler would raise OnBuyClick twice for
        // one click.
        clickHooked_ = true;
        engine::Ref<BankItem> self(this);
        engine::ui::UIEventListener::Get(b)->onClick.Add([self](engine::GameObject*) {
            if (auto* cell = self.Get()) cell->OnBuyClick.Raise(cell);
        });
    }
}

QM_COMPONENT(BankItem, "BankItem");

void BankItem::Describe(engine::Schema<BankItem>& s) {
    s.Field("count", &BankItem::count)
        .Field("price", &BankItem::price)
        .Field("table", &BankItem::table)
        .Field("button", &BankItem::button);
}
