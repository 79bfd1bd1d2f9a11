// The nine kinds of drop item: where each flies and what it grants on landing.
#include "core/startup/InstancesManager.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/AmuletItemModel.h"
#include "player/PlayerController.h"
#include "player/drops/DropGUIItem.h"

using D = DropHooks::Destination;
using engine::ui::UIWidget;

namespace {
PlayerController* Player() { return PlayerController::Instance(); }

// Hands the record's path and count to the player as one inventory item; the five resource kinds
// share it.
void AddResource(const DropData& d) { Player()->AddResourceByItem(InventoryModel::Item(d.Name, d.Count)); }

void AddToInventory(const std::shared_ptr<ItemModel>& model, int count) {
    // With no inventory the count is not added anywhere.
    if (const auto& inventory = Player()->Inventory()) inventory->AddInventoryItem(model, count, false);
}

void Call(const std::function<void()>& f) {
    // Calling an empty std::function throws, so a hook nobody has set is skipped.
    if (f) f();
}
}  // namespace

// ---- resources

void CoinsDropGUIItem::InitDestination() { myDestination = Destination(D::CoinsIcon); }
// The base call comes first and only reports; the coins themselves are added by AddResource. The
// other resource kinds follow the same pattern.
void CoinsDropGUIItem::ApplyDrop() {
    DropGUIItem::ApplyDrop();
    if (Data) AddResource(*Data);
}
void CrystalsDropGUIItem::InitDestination() { myDestination = Destination(D::CrystalsIcon); }
void CrystalsDropGUIItem::ApplyDrop() {
    DropGUIItem::ApplyDrop();
    if (Data) AddResource(*Data);
}
void XPDropGUIItem::InitDestination() { myDestination = Destination(D::LevelDropTarget); }
void XPDropGUIItem::ApplyDrop() {
    DropGUIItem::ApplyDrop();
    if (Data) AddResource(*Data);
}
void EnergyDropGUIItem::InitDestination() { myDestination = Destination(D::EnergyIcon); }
// Adds without the cap: a full player goes past the maximum.
void EnergyDropGUIItem::ApplyDrop() {
    DropGUIItem::ApplyDrop();
    if (Data) AddResource(*Data);
}
void CouponsDropGUIItem::InitDestination() { myDestination = Destination(D::CouponIcon); }
void CouponsDropGUIItem::ApplyDrop() {
    DropGUIItem::ApplyDrop();
    if (Data) AddResource(*Data);
}

// ---- clothes

void ClothesDropGUIItem::InitDestination() { myDestination = Destination(D::AvatarTexture); }
// Differs from the base flight only in passing false for the resize, which leaves the size share
// of 1 unused.
void ClothesDropGUIItem::AnimateFlying() {
    if (!destinationTarget || !myDestination) {
        FinishFly();
        return;
    }
    engine::Ref<DropGUIItem> self(this);
    FlyToTarget(false, 1.f, [self] {
        if (auto* item = self.Get()) item->FinishFly();
    });
}
void ClothesDropGUIItem::ApplyDrop() {
    DropGUIItem::ApplyDrop();
    // A path without a model adds nothing to the inventory, though the base part of the grant has
    // already run.
    if (const auto model = Model(); model && Data) AddToInventory(model, Data->Count);
}

// ---- items

void ItemDropGUIItem::InitDestination() { myDestination = Destination(D::InventoryDestination); }

void ItemDropGUIItem::AnimateFlying() {
    if (!destinationTarget || !myDestination) {
        FinishFly();
        return;
    }
    engine::Ref<DropGUIItem> self(this);
    FlyToTarget(true, 1.f, [self] {
        if (auto* item = self.Get()) item->FinishFly();
    });
    // The fade waits 0.5 s and lasts 0.5 s, so the sprite vanishes just as the 1 s flight ends.
    if (auto* s = sprite.Get())
        Tweeners::TweenUIWidgetAlpha(s, 0.f, FadeTime).setDelay(0.5f).setEase(engine::EaseType::easeOutExpo);
    Call(DropHooks::onDropStartFlying);
}

// The sprite has faded during the flight, so OnHidden follows directly instead of after another
// fade. It stays last because it has the item removed.
void ItemDropGUIItem::FinishFly() {
    Call(DropHooks::onDropArrived);
    Grant();
    isFlying = false;
    PlaySound();
    OnHidden();
}

void ItemDropGUIItem::PlaySound() { PlayEffect("reward_entered_inventory"); }

void ItemDropGUIItem::ApplyDrop() {
    DropGUIItem::ApplyDrop();
    const auto model = Model();
    // Without a model only the base part of the grant takes effect.
    if (!model || !Data) return;
    AddToInventory(model, Data->Count);
    Player()->CollectionIsOpened(model);
    // The item is already in the inventory here; the cases only add what its type sets off on
    // arrival.
    switch (model->Type) {
        case ItemModel::ItemType::Other:
            if (model->GetFullPath() == DropHooks::squirrelRewardItem() && DropHooks::squirrelQuestActive())
                Call(DropHooks::openSquirrelWindow);
            break;
        case ItemModel::ItemType::ScratchCard:
            // When the hook declines, the card simply stays in the inventory.
            if (DropHooks::scratchCardLaunchesAtOnce(model)) model->Use();
            break;
        // The braces are needed: without them the jump to `default` would cross the initialisation
        // of `wm` and not compile.
        case ItemModel::ItemType::MiraclesRequirement: {
            auto* wm = InstancesManager::Container()->WindowsManager();
            // Focus moves only when no window beyond the initial ones is open, or there is no
            // windows manager to ask.
            if (!wm || !wm->IsNonInitialWindowsExist()) DropHooks::focusMiracleFor(model->GetFullPath());
            break;
        }
        default:
            break;
    }
}

// ---- amulets

void AmuletDropGUIItem::InitDestination() {
    amuletPad = {};
    UIWidget* pad = DropHooks::amuletPad && Data ? DropHooks::amuletPad(Data->Name) : nullptr;
    const bool visible = pad && DropHooks::amuletPadVisible && DropHooks::amuletPadVisible(pad);
    if (pad && !visible) {
        amuletPad = pad;
        myDestination = pad;
        return;
    }
    ItemDropGUIItem::InitDestination();
}

void AmuletDropGUIItem::AnimateFlying() {
    if (!amuletPad) {
        ItemDropGUIItem::AnimateFlying();
        return;
    }
    auto* s = sprite.Get();
    UIWidget* dest = myDestination.Get();
    // Landing directly still reveals the pad and grants the drop.
    if (!s || !dest) {
        FinishFly();
        return;
    }
    // Onto the pad itself, which the landing reveals.
    s->transform()->SetParent(dest->transform(), true);
    engine::Ref<DropGUIItem> self(this);
    engine::TweenEngine::moveLocal(s->gameObject(), engine::Vector3{}, FlightTime)
        .setEase(engine::EaseType::easeOutExpo)
        .setOnComplete([self] {
            if (auto* item = self.Get()) item->FinishFly();
        });
    Tweeners::TweenUISpriteSize(s, engine::Vector2{float(dest->width()), float(dest->height())}, FlightTime);
    s->SetDepth(dest->depth() + 1);
}

// On the pad route the sprite is blanked at once, since Grant reveals the pad in its place through
// ApplyDrop. No sound is played and onDropArrived is not called, as this flight never called
// onDropStartFlying.
void AmuletDropGUIItem::FinishFly() {
    if (!amuletPad) {
        ItemDropGUIItem::FinishFly();
        return;
    }
    if (auto* s = sprite.Get()) s->SetAlpha(0);
    Grant();
    isFlying = false;
    OnHidden();
}

void AmuletDropGUIItem::PlaySound() {
    if (!amuletPad) ItemDropGUIItem::PlaySound();
}

void AmuletDropGUIItem::ApplyDrop() {
    // On the pad route nothing goes to the inventory; the revealed pad is the whole result.
    if (UIWidget* pad = amuletPad.Get()) {
        DropGUIItem::ApplyDrop();
        if (DropHooks::showAmuletPad) DropHooks::showAmuletPad(pad);
        return;
    }
    // The drop of an amulet just used stands for its activation: without its pad nothing more is granted,
    // or every use would hand the amulet back.
    if (Data && Data->ResourceOrigin == ResourceAnalytics::ItemType::UseItem) {
        const auto amulet = std::dynamic_pointer_cast<AmuletItemModel>(Model());
        const auto& mods = Player()->Modifiers();
        // Both conditions must hold: the drop came from UseItem and the amulet is among the
        // player's modifiers. A used amulet that is not among them falls through and goes to the
        // inventory like any other item.
        if (amulet && mods && mods->Contains(amulet.get())) {
            DropGUIItem::ApplyDrop();
            return;
        }
    }
    ItemDropGUIItem::ApplyDrop();
}

// ---- collection pieces

void CollectionItemDropGUIItem::InitDestination() {
    // Tries the quest, then the collection pad, then the inventory, and records the choice in the
    // flags that steer the flight, the landing and the sound. They are reset first so that an
    // earlier choice cannot linger.
    toQuest = toCollectionPad = false;
    collectionPad = {};
    const auto model = Model();
    const std::string path = Data ? Data->Name : std::string();
    UIWidget* dest = nullptr;
    // Only a model with CollectionReward set is offered to a quest; a null answer leaves toQuest
    // false and the search goes on to the pad.
    if (model && model->CollectionReward && DropHooks::questItemTarget) {
        dest = DropHooks::questItemTarget(path);
        toQuest = dest != nullptr;
    }
    if (!dest && DropHooks::collectionPadPlace) {
        dest = DropHooks::collectionPadPlace(path);
        toCollectionPad = dest != nullptr;
        if (dest) collectionPad = dest;
    }
    if (dest)
        myDestination = dest;
    else
        ItemDropGUIItem::InitDestination();
}

void CollectionItemDropGUIItem::AnimateFlying() {
    engine::Ref<DropGUIItem> self(this);
    if (!destinationTarget || !myDestination) {
        // Grants and hides directly, without the sound and the arrival hook that FinishFly would
        // add.
        Grant();
        OnHidden();
        return;
    }
    if (toCollectionPad) {
        FlyToTarget(true, 1.f, [self] {
            if (auto* item = self.Get()) item->FinishFly();
        });
        return;
    }
    if (toQuest) {
        // The piece shrinks to three quarters of the quest target and lands without FinishFly, so
        // no arrival hook runs. Whatever the route, Grant uses the inherited
        // ItemDropGUIItem::ApplyDrop, so the piece also enters the inventory.
        FlyToTarget(true, 0.75f, [self] {
            if (auto* item = self.Get()) {
                item->Grant();
                item->isFlying = false;
                item->OnHidden();
            }
        });
        // Fading from 0.35 s to 0.85 s, the sprite is gone 0.15 s before the 1 s flight ends.
        if (auto* s = sprite.Get()) Tweeners::TweenUIWidgetAlpha(s, 0.f, FadeTime).setDelay(0.35f);
        return;
    }
    ItemDropGUIItem::AnimateFlying();
}

// Ends the pad and inventory flights; the quest flight does not come through here.
void CollectionItemDropGUIItem::FinishFly() {
    if (auto* s = sprite.Get()) s->SetAlpha(0);
    if (UIWidget* dest = myDestination.Get()) dest->SetAlpha(1);
    // The pad's own hiding and removal come with the main interface; the piece is granted on arrival.
    if (!toCollectionPad) Call(DropHooks::onDropArrived);
    Grant();
    isFlying = false;
    PlaySound();
    OnHidden();
}

void CollectionItemDropGUIItem::PlaySound() {
    // A piece bound for a quest stays silent.
    if (!toQuest) ItemDropGUIItem::PlaySound();
}

QM_COMPONENT(CoinsDropGUIItem, "CoinsDropGUIItem");
QM_COMPONENT(CrystalsDropGUIItem, "CrystalsDropGUIItem");
QM_COMPONENT(XPDropGUIItem, "XPDropGUIItem");
QM_COMPONENT(EnergyDropGUIItem, "EnergyDropGUIItem");
QM_COMPONENT(CouponsDropGUIItem, "CouponsDropGUIItem");
QM_COMPONENT(ClothesDropGUIItem, "ClothesDropGUIItem");
QM_COMPONENT(ItemDropGUIItem, "ItemDropGUIItem");
QM_COMPONENT(AmuletDropGUIItem, "AmuletDropGUIItem");
QM_COMPONENT(CollectionItemDropGUIItem, "CollectionItemDropGUIItem");
