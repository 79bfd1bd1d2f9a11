#pragma once
// A cell of the bank: one catalogue product's count and price and its buy button. A product the store has no
// facts of shows "N/A" and no count.
#include <memory>

#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "player/products/ProductShopModel.h"

class BankItem : public engine::Behaviour {
public:
    engine::Event<BankItem*> OnBuyClick;

    engine::ui::ObjectRef<engine::ui::UILabel> count, price;
    engine::ui::ObjectRef<engine::ui::UITable> table;
    engine::ui::ObjectRef<engine::GameObject> button;

    void Init(const std::shared_ptr<ProductShopModel::Item>& entry);
    const std::shared_ptr<ProductShopModel::Item>& Entry() const { return entry_; }

    static void Describe(engine::Schema<BankItem>& s);

private:
    std::shared_ptr<ProductShopModel::Item> entry_;
    bool clickHooked_ = false;
};
