/*
 * Binds shop cells to clothing and gender items and dresses the player's figure through the
 * profile. Fill stores the item, hooks the input once and sets labels and buttons; ownership is
 * asked of the inventory and the worn state of the profile each time, so a change must be followed
 * by UpdateBuyButton. A press saves the outfit and wears the item, and the release puts the saved
 * lists back. All cells share the static flag pressed, so a press that sets it has to end in
 * OnRelease, also when the page hides or the cell is destroyed. The gender cell reuses this flow
 * but takes its owned state from the worn list.
 */
#include "store/avatar/AvatarShopItem.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "content/skeleton/UISkeletonWidget.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/ViewController.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/items/IItemInfo.h"
#include "store/avatar/AvatarShop.h"
#include "store/offers/ImmediateBuyOfferViewController.h"
#include "store/shop/BuyButton.h"

QM_COMPONENT(AvatarShopItem, "AvatarShopItem");
QM_COMPONENT(AvatarShopGenderItem, "AvatarShopGenderItem");

using AvatarKind = ItemModel::ItemType;

namespace {
bool AvatarShopListHas(const std::vector<std::string>& list, const std::string& path) {
    return std::find(list.begin(), list.end(), path) != list.end();
}
std::string AvatarShopText(const std::string& id) { return LocalizationManager::GetLocalizedString(id, false); }
}  // namespace

// Null while there is no PlayerController, so callers check the result before using it.
std::shared_ptr<PlayerInfoModel> AvatarShopItem::Profile() {
    return PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
}

std::shared_ptr<InventoryModel> AvatarShopItem::Held() {
    return PlayerController::IsExists() ? PlayerController::Instance()->Inventory() : nullptr;
}

// ItemName is the one key for the inventory, the default list and the worn lists; they must agree
// on it for IsOwned and IsEquip to work.
std::string AvatarShopItem::Path() const { return Entry() ? Entry()->ItemName : std::string(); }

AvatarKind AvatarShopItem::Kind() const { return Entry() && Entry()->Model ? Entry()->Model->Type : AvatarKind::Other; }

// Fill runs again when a cell gets another item. Without the flag the handlers would pile up, and
// a doubled ChangeEquip would put an item on and take it straight off again.
void AvatarShopItem::HookAvatarControls() {
    if (avatarHooked_) return;
    avatarHooked_ = true;
    const engine::Ref<AvatarShopItem> self(this);
    // Both buttons share one handler, because ChangeEquip decides by the worn state and not by the
    // button clicked.
    for (auto* ref : {&buttonEquip, &buttonUnEquip})
        if (auto* go = ref->Get(this))
            engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject* source) {
                if (auto* c = self.Get()) c->ChangeEquip(source);
            });
    // The cell's own collider (behind its picture and buttons) is what a finger holds for a preview; a tap on
    // the picture opens the item information window instead.
    engine::ui::UIEventListener::Get(gameObject())->onPress.Add([self](engine::GameObject*, bool down) {
        if (auto* c = self.Get()) down ? c->OnPress() : c->OnRelease();
    });
}

void AvatarShopItem::Fill(const std::shared_ptr<InventoryModel::Item>& item) {
    ShopItem::Fill(item);
    if (!Entry()) return;  // logged by the base; the cell stays empty
    HookAvatarControls();
    const auto info = Profile();
    // Set before UpdateBuyButton below, which hides the take-off button for a worn default.
    isDefault = info && AvatarShopListHas(info->GetDefault(Kind()), Path());
    // Comes before the labels, since IsOwned reads the inventory: a default not yet added would be
    // drawn as something to buy.
    if (const auto inventory = Held(); isDefault && inventory && !inventory->GetInventoryItem(Path()))
        inventory->AddInventoryItem(Entry()->Model, 1, false);
    // Below the needed level the label names that level and the price is not refreshed. From that
    // level on it is the owned text or the price.
    if (IsByLevel()) {
        if (IsOwned())
            UpdateOwned(true);
        else
            UpdatePrice();
        UpdateInventoryCount();
    } else {
        UpdateOwned(false);
        // A reused cell can arrive with this label hidden by UpdateInventoryCount for an earlier,
        // unowned item, so it is switched on explicitly.
        if (auto* label = ownedLabel.Get(this)) label->gameObject()->SetActive(true);
    }
    // Last, because for an owned item it overrides the price state that the steps above may have
    // set.
    UpdateBuyButton();
}

// False means locked by level, not merely unowned. A text such as "Level {0}" with NeededLevel 7
// becomes "Level 7".
void AvatarShopItem::UpdateOwned(bool owned) {
    auto* label = ownedLabel.Get(this);
    if (!label || !Entry()) return;
    label->SetText(owned ? AvatarShopText(OwnedTextId)
                         : engine::str::ReplaceAll(AvatarShopText(UnlockLevelTextId), "{0}",
                                                   std::to_string(Entry()->Model->NeededLevel)));
}

void AvatarShopItem::UpdateInventoryCount() {
    ShopItem::UpdateInventoryCount();
    // A locked item keeps its label visible, as the label then carries the unlock level; otherwise
    // it shows for owned items alone.
    if (!Entry() || !IsByLevel()) return;
    if (auto* label = ownedLabel.Get(this)) label->gameObject()->SetActive(IsOwned());
}

void AvatarShopItem::UpdateBuyButton() {
    ShopItem::UpdateBuyButton();
    if (!Entry()) return;
    // An item can be worn without being owned while it is previewed. Since worn also needs owned,
    // such an item keeps its buy button and gets no take-off button, while dressedLabel goes by
    // IsEquip alone.
    const bool owned = IsOwned(), worn = owned && IsEquip();
    if (auto* buy = use.Get(this)) buy->gameObject()->SetActive(!owned);
    if (auto* go = buttonEquip.Get(this)) go->SetActive(owned && !worn);
    if (auto* go = buttonUnEquip.Get(this)) go->SetActive(worn && !isDefault);
    if (auto* label = dressedLabel.Get(this)) label->gameObject()->SetActive(IsEquip());
    if (owned) {
        TurnOffOnPrice(false);
        if (auto* label = ownedLabel.Get(this); label && IsByLevel()) label->gameObject()->SetActive(true);
    }
}

void AvatarShopItem::OnShow(bool current) {
    ShopItem::OnShow(current);
    // Another item may have been put on or bought since the last refresh, and this class adds no
    // listener for that, so the buttons are worked out again.
    UpdateBuyButton();
}

void AvatarShopItem::OnHide() {
    // A page leaving under a held finger ends the preview rather than leaving the figure dressed in it.
    if (holding_) OnRelease();
    ShopItem::OnHide();
}

void AvatarShopItem::OnDestroyed() {
    // A cell destroyed while held would leave the static flag set, and OnPress would then refuse
    // previews in all cells. It runs before the base teardown because the release still needs the
    // entry.
    if (holding_) OnRelease();
    ShopItem::OnDestroyed();
}

bool AvatarShopItem::IsByLevel() const {
    const auto info = Profile();
    // The bound is inclusive: NeededLevel 5 is met at level 5 and not at 4. Without a profile the
    // item counts as locked.
    return Entry() && Entry()->Model && info && info->Level() >= Entry()->Model->NeededLevel;
}

bool AvatarShopItem::IsOwned() const {
    const auto inventory = Held();
    return Entry() && inventory && inventory->GetInventoryItem(Path()) != nullptr;
}

bool AvatarShopItem::IsEquip() const {
    const auto info = Profile();
    return Entry() && info && AvatarShopListHas(info->GetDressed(Kind()), Path());
}

// OnBuyButtonClick arrives here with a null source, so neither branch may rely on it.
void AvatarShopItem::OnBuyClick(engine::GameObject* source) {
    if (!Entry()) return;
    if (IsOwned())
        ChangeEquip(source);
    else
        OnPictureClick(source);
}

void AvatarShopItem::OnPictureClick(engine::GameObject*) {
    if (!Entry()) return;
    if (!ItemInfoHooks::open) {
        engine::Debug::LogWarning("The item information window is not available in this build");
        return;
    }
    // The cast gives null when the host window does not implement IItemInfo or is gone, so the
    // hook can receive null for both.
    auto* host = window.Get();
    auto* opened = ItemInfoHooks::open(Entry(), dynamic_cast<IItemInfo*>(host), false, host);
    // Kept as a Ref, so CloseEquipWindow can tell whether the window still exists.
    equipWindow = engine::Ref<ViewController>(opened);
}

void AvatarShopItem::CloseEquipWindow() {
    if (auto* w = equipWindow.Get()) w->Close();
    equipWindow = engine::Ref<ViewController>();
}

void AvatarShopItem::ChangeEquip(engine::GameObject*) {
    if (!Entry()) return;
    if (IsEquip())
        OnUnequip();
    else
        OnEquip();
    UpdateBuyButton();
}

// Makes no ownership check, because OnPress uses it to preview items the player has not bought.
// The profile itself changes, even for a preview.
void AvatarShopItem::OnEquip() {
    if (const auto info = Profile(); info && Entry()) info->SetDressed(Kind(), Path());
}

void AvatarShopItem::OnUnequip() {
    if (const auto info = Profile(); info && Entry()) info->UnDressed(Kind(), Path());
}

void AvatarShopItem::OnPress() {
    const auto info = Profile();
    // The shared flag rejects a press while any cell is held. It is checked before holding_ is
    // set, so the rejected cell's own release does nothing.
    if (pressed || !Entry() || !info) return;
    pressed = true;
    holding_ = true;
    // There is nothing to preview on a worn item. The hold is still recorded, and the empty
    // prevDressed tells OnRelease to free the flags and leave the outfit alone.
    if (IsEquip()) {
        prevDressed.reset();
        return;
    }
    // Copied before OnEquip; afterwards the copy would already contain the previewed item and the
    // release would keep it on.
    prevDressed = info->DressedClone();
    OnEquip();
}

void AvatarShopItem::OnRelease() {
    // Only the press that started a preview ends it: a second finger lifted elsewhere leaves it running.
    if (!holding_) return;
    // The flags are freed before the early returns below, so a missing profile or an empty save
    // cannot block later previews.
    holding_ = false;
    pressed = false;
    if (!prevDressed) return;
    // Moved out and reset before the profile is touched, so whoever reacts to the restored outfit
    // already finds PrevDressed empty.
    const auto saved = std::move(*prevDressed);
    prevDressed.reset();
    const auto info = Profile();
    if (!info) return;
    // Takes off the previewed item first, which also covers a kind that has no entry in the saved
    // outfit for the loop to restore.
    OnUnequip();
    // SetDressed of an empty list keeps what is worn, so an emptied kind is cleared here.
    bool cleared = false;
    for (const auto& [kind, list] : saved) {
        if (list.empty()) {
            // Only a list that really held something counts as a change. If kind K was saved empty
            // and now holds one item, it is cleared and cleared becomes true; if it is already
            // empty, no event is needed.
            cleared = cleared || !info->GetDressed(kind).empty();
            info->GetDressed(kind).clear();
        } else {
            info->SetDressed(kind, list);
        }
    }
    // Clearing a list directly bypasses the profile's setters, so the event is raised here, once,
    // after all saved kinds are back in place.
    if (cleared) info->OnDressedChanged.Raise();
    UpdateBuyButton();
}

void AvatarShopItem::Describe(engine::Schema<AvatarShopItem>& s) {
    s.Base<ShopItem>()
        .Field("ownedLabel", &AvatarShopItem::ownedLabel)
        .Field("dressedLabel", &AvatarShopItem::dressedLabel)
        .Field("buttonEquip", &AvatarShopItem::buttonEquip)
        .Field("buttonUnEquip", &AvatarShopItem::buttonUnEquip);
}

// ---- the gender cell

void AvatarShopGenderItem::Fill(const std::shared_ptr<InventoryModel::Item>& item) {
    // Calls ShopItem::Fill and not the clothing version, which would add a default item to the
    // inventory and set the level texts.
    ShopItem::Fill(item);
    if (!Entry()) return;
    HookAvatarControls();
    if (auto* look = avatar.Get(this)) look->initialSkinName = Entry()->Model->SpriteName;
    TurnOffOnPrice(!IsOwned());
    UpdateTables();
    UpdateBuyButton();
}

bool AvatarShopGenderItem::IsOwned() const {
    const auto info = Profile();
    // Owned means being the look worn now. After a switch to another look this turns false again,
    // so going back passes through the charge once more.
    return Entry() && info && AvatarShopListHas(info->GetDressed(AvatarKind::AvatarGender), Path());
}

bool AvatarShopGenderItem::IsEquip() const { return IsOwned(); }

// Leaves out the base version on purpose: the wear and take-off states do not apply, and just the
// mark follows the current look.
void AvatarShopGenderItem::UpdateBuyButton() {
    if (!Entry()) return;
    if (auto* mark = activeSprite.Get(this)) mark->SetActive(IsEquip());
}

void AvatarShopGenderItem::OnBuyClick(engine::GameObject*) {
    if (!Entry()) return;
    if (IsOwned()) {
        UpdateBuyButton();
        return;
    }
    // The question can outlive the cell, so the handler holds a Ref and checks it when OK is
    // clicked. The box closes whether or not the charge succeeded.
    const engine::Ref<AvatarShopGenderItem> self(this);
    auto info = std::make_shared<MessageBox::Info>(
        ChangeGenderTextId,
        [self](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* c = self.Get()) c->OnChangeGenderClicked();
            if (auto* box = bag.MessageBox.Get()) box->Close();
        },
        "ID_Text_MessageBox_OK",
        [](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* box = bag.MessageBox.Get()) box->Close();
        },
        "ID_Text_MessageBox_Cancel", false);
    if (!MessageBox::ShowMessageBox(window.Get(), info))
        engine::Debug::LogError("AvatarShop: the gender question could not be shown");
}

bool AvatarShopGenderItem::OnChangeGenderClicked() {
    const auto profile = Profile();
    if (!Entry() || !profile) return false;
    // The charge comes before any change, so a refusal leaves gender, outfit and tabs as they
    // were. A profile was found above, which means the controller exists.
    if (!PlayerController::Instance()->ChargeForItem(*Entry())) {
        ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(window.Get(), Entry());
        return false;
    }
    // Read before SetAvatar; later, both names in the analytics would be the new gender.
    const std::string from = AvatarShopWindowController::GenderName(profile->Avatar());
    const std::string to = AvatarShopWindowController::GenderName(gender);
    engine::services::Analytics::NewGameAnalyticsDesignEvent("Avatar:Transgender:" + from + "To" + to);
    engine::services::Analytics::NewCustomEvent("Avatar:Transgender", {{"Avatar", from}, {"ToGender", to}});
    profile->SetAvatar(gender);
    profile->SetDressed(AvatarKind::AvatarGender, Path());
    // Every tab now lists the new gender's clothing; the figure follows the profile's avatar event.
    if (auto* shop = dynamic_cast<AvatarShopWindowController*>(window.Get())) shop->OnGenderChanged();
    UpdateBuyButton();
    return true;
}

void AvatarShopGenderItem::Describe(engine::Schema<AvatarShopGenderItem>& s) {
    s.Base<AvatarShopItem>()
        .Field("avatar", &AvatarShopGenderItem::avatar)
        .Field("activeSprite", &AvatarShopGenderItem::activeSprite)
        .Field("gender", &AvatarShopGenderItem::gender);
}
