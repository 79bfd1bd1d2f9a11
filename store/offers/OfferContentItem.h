#pragma once
// One thing an offer holds: its item's icon and the count as stored (an unlimited count shows -1).
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/InventoryModel.h"

class OfferContentItem : public engine::Behaviour {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> icon;
    engine::ui::ObjectRef<engine::ui::UILabel> count;

    void Init(const InventoryModel::Item& item);

    static void Describe(engine::Schema<OfferContentItem>& s);
};
