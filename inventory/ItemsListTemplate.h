#pragma once
// One item icon cell: the item's sprite, its count label and, when asked, a tap that opens the item's
// information window (which comes with the inventory windows).
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/InventoryModel.h"

class ViewController;

class ItemsListTemplate : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> sprite;
    engine::ui::ObjectRef<engine::ui::UILabel> countLabel;

    std::shared_ptr<InventoryModel::Item> Item;
    engine::Ref<ViewController> owner;

    // Shows the item (its definition resolved) with itemsCount; the count is hidden at 1 unless
    // showCountNecessarily.
    void Init(engine::GameObject* parentScroll, const InventoryModel::Item& item, int itemsCount,
              bool createInfoLauncher, ViewController* vc, bool loadNow, bool showCountNecessarily);

    static void Describe(engine::Schema<ItemsListTemplate>& s) {
        s.Field("sprite", &ItemsListTemplate::sprite).Field("countLabel", &ItemsListTemplate::countLabel);
    }
};
