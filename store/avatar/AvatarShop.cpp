/*
 * Runs the dressing room from opening to leaving. The scene script opens the window on the
 * requested tab and hooks into the scene change; the window filters the shop's pool by tab and
 * gender, fills its pages through the inventory base class, and answers item questions through the
 * cells of the current page. On leaving, the hook holds the scene change while the studio renders
 * the avatar, and the studio's completion event, or the room's destruction, lets it go.
 */
#include "store/avatar/AvatarShop.h"

#include <algorithm>
#include <cmath>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "store/avatar/AvatarShopItem.h"
#include "store/avatar/AvatarShopPage.h"
#include "town/avatar/AvatarCameraShot.h"
#include "town/avatar/AvatarsController.h"
#include "town/avatar/ScreenshotMaker.h"
#include "town/photo/MakePhotoController.h"

QM_COMPONENT(AvatarShop, "AvatarShop");
QM_COMPONENT(AvatarShopWindowController, "AvatarShopWindowController");

using AvatarShopKind = ItemModel::ItemType;

void AvatarShopWindowController::Describe(engine::Schema<AvatarShopWindowController>& s) {
    using W = AvatarShopWindowController;
    s.Base<InventoryWindowViewController>()
        .Field("genderPageTemplate", &W::genderPageTemplate)
        .Field("contentPanelIcon", &W::contentPanelIcon)
        .Field("contentPanelTitle", &W::contentPanelTitle)
        .Field("makePhotoController", &W::makePhotoController)
        .Field("xpLabel", &W::xpLabel)
        .Field("moneyLabel", &W::moneyLabel)
        .Field("energyLabel", &W::energyLabel);
}

// Must run before the window's Init, which subscribes to coin and crystal changes only if the
// player model is already set.
void AvatarShopWindowStarter::SetupModels(ViewController* window) {
    InventoryWindowStarter::SetupModels(window);
    auto* shopWindow = dynamic_cast<AvatarShopWindowController*>(window);
    if (!shopWindow) {
        engine::Debug::LogError("The window AvatarShop/AvatarShopWindow is no avatar shop window");
        return;
    }
    shopWindow->shop = ShopModel::Get();
    if (PlayerController::IsExists()) shopWindow->playerInfo = PlayerController::Instance()->PlayerInfo();
}

void AvatarShopWindowController::Init() {
    showEnergy = false;
    InventoryWindowViewController::Init();
    // The handlers hold this reference rather than a bare pointer, so an event raised after the
    // window is gone does nothing.
    const engine::Ref<AvatarShopWindowController> self(this);
    if (playerInfo) {
        auto refill = [self] {
            if (auto* w = self.Get()) w->Modifiers_OnCoefficientsChanged();
        };
        coinsChanged_ = playerInfo->OnCoinsChanged.Add(refill);
        crystalsChanged_ = playerInfo->OnCrystalsChanged.Add(refill);
    }
    if (PlayerController::IsExists())
        if (const auto& modifiers = PlayerController::Instance()->Modifiers())
            coefficientsChanged_ = modifiers->OnCoefficientsChanged.Add([self] {
                if (auto* w = self.Get()) w->UpdateCoefficients();
            });
    if (auto* photo = makePhotoController.Get(this)) {
        photo->Init(FirstScreenshotMakerPath, ScreenshotMakerPath);
        if (ScreenshotMaker::IsEnabled()) photo->Activate();
    }
    // Fills the bonus labels once at opening; later changes arrive through the subscription above.
    UpdateCoefficients();
}

std::string AvatarShopWindowController::GenderName(PlayerInfoModel::AvatarType type) {
    using G = PlayerInfoModel::AvatarType;
    return type == G::Female ? "Female" : type == G::Male ? "Male" : "None";
}

// The sign is only a prefix and the fraction is not negated: "-" with 0.1 gives "-10%". Ties go to
// the even number: 0.125 is 12.5 and shows as 12%, 0.375 is 37.5 and shows as 38%.
std::string AvatarShopWindowController::BonusText(const std::string& sign, float fraction) {
    // nearbyint rounds half to even under the default rounding mode.
    const auto percent = static_cast<long long>(std::nearbyint(static_cast<double>(fraction) * 100.0));
    return engine::str::ReplaceAll(sign + "{0}%", "{0}", std::to_string(percent));
}

void AvatarShopWindowController::UpdateCoefficients() {
    const auto modifiers = PlayerController::IsExists() ? PlayerController::Instance()->Modifiers() : nullptr;
    // Without modifiers the labels keep the text they have.
    if (!modifiers) return;
    if (auto* l = xpLabel.Get(this)) l->SetText(BonusText("+", modifiers->ClothesExpInc));
    if (auto* l = moneyLabel.Get(this)) l->SetText(BonusText("+", modifiers->ClothesMoneyInc));
    if (auto* l = energyLabel.Get(this)) l->SetText(BonusText("-", modifiers->ClothesEnergyDec));
}

void AvatarShopWindowController::HideAnimation() {
    InventoryWindowViewController::HideAnimation();
    if (auto* photo = makePhotoController.Get(this)) photo->HideAnimation(ShowTime);
}

// Undoes the subscriptions of Init, so playerInfo must still be the model that Init subscribed to.
// The connections are dropped before the base class tears down its part.
void AvatarShopWindowController::OnDestroyed() {
    if (playerInfo) {
        playerInfo->OnCoinsChanged.Remove(coinsChanged_);
        playerInfo->OnCrystalsChanged.Remove(crystalsChanged_);
    }
    if (PlayerController::IsExists())
        if (const auto& modifiers = PlayerController::Instance()->Modifiers())
            modifiers->OnCoefficientsChanged.Remove(coefficientsChanged_);
    InventoryWindowViewController::OnDestroyed();
}

void AvatarShopWindowController::Close() {
    // While the scene change that brought the room still fades, none is taken: the window stays for another
    // press rather than leaving the player in an empty scene.
    auto* levels = InstancesManager::LevelsManager();
    if (!levels || !levels->GoTo("Map")) engine::Debug::LogWarning("AvatarShop: the town cannot be reached yet");
}

// A selection outside the tab list counts as an ordinary tab, so callers need no range check of
// their own.
bool AvatarShopWindowController::GenderTabSelected() const {
    return selectedTab >= 0 && selectedTab < static_cast<int>(tabs.size()) &&
           tabs[selectedTab].Type == AvatarShopKind::AvatarGender;
}

InventoryWindowViewController::Items AvatarShopWindowController::SelectAvatarItems(const Items& pool,
                                                                                   AvatarShopKind kind,
                                                                                   PlayerInfoModel::AvatarType type) {
    // The gender tab ignores the avatar's type, so every gender stays on offer. On the other tabs
    // the type becomes a name part between dots: for a female avatar the filter is ".Female.",
    // which "X.Female.Y" passes and "X.Male.Y" does not. The item's kind must match as well, and
    // entries without a model are dropped.
    const std::string filter =
        kind == AvatarShopKind::AvatarGender ? std::string(".Genders.") : "." + GenderName(type) + ".";
    Items out;
    for (const auto& entry : pool)
        if (entry && entry->Model && entry->Model->Type == kind && entry->ItemName.find(filter) != std::string::npos)
            out.push_back(entry);
    return out;
}

InventoryWindowViewController::Items AvatarShopWindowController::GetSelectedItems() {
    // Without a player model there is no gender to filter by, so the list is empty, even on the
    // gender tab.
    if (selectedTab < 0 || selectedTab >= static_cast<int>(tabs.size()) || !playerInfo) return {};
    return SelectAvatarItems(shopItemsPool, tabs[selectedTab].Type, playerInfo->Avatar());
}

// Gender pages and ordinary pages come from different templates and cannot stand in for each
// other. When the selected tab needs the other sort, the existing pages are destroyed and the list
// emptied before the base class fills it. Going from hair to gender, for example, each live page
// fails the cast while gender is true, which marks it as wrong. Between two ordinary tabs the
// pages stay.
void AvatarShopWindowController::FillItems(bool showPages, bool onlyUpdate) {
    const bool gender = GenderTabSelected();
    bool wrongKind = false;
    for (const auto& ref : pages)
        if (auto* page = ref.Get())
            wrongKind = wrongKind || (dynamic_cast<AvatarShopGenderPage*>(page) != nullptr) != gender;
    if (wrongKind) {
        for (const auto& ref : pages)
            if (auto* page = ref.Get()) engine::GameObject::Destroy(page->gameObject());
        pages.clear();
    }
    if (!gender) {
        InventoryWindowViewController::FillItems(showPages, onlyUpdate);
        return;
    }
    // The base class fills from pageTemplate, so the gender template is lent to it for this one
    // call. Putting the ordinary one back matters, as the next clothing tab would otherwise be
    // built from gender pages.
    const auto ordinary = pageTemplate;
    pageTemplate = genderPageTemplate;
    InventoryWindowViewController::FillItems(showPages, onlyUpdate);
    pageTemplate = ordinary;
}

// The panel's heading is copied from the selected tab's button, both icon and caption, so a tab
// needs no heading data of its own. A missing part leaves that half of the heading as it was.
void AvatarShopWindowController::ShowPages() {
    if (selectedTab >= 0 && selectedTab < static_cast<int>(tabs.size()))
        if (auto* button = tabs[selectedTab].Button.Get(this)) {
            auto* from = button->GetComponent<engine::ui::UISprite>();
            if (auto* icon = contentPanelIcon.Get(this); icon && from) {
                icon->SetAtlasName(from->atlasName());
                icon->SetSpriteName(from->spriteName());
            }
            auto* caption = button->GetComponentInChildren<engine::ui::UILabel>();
            if (auto* title = contentPanelTitle.Get(this); title && caption) title->SetText(caption->text());
        }
    InventoryWindowViewController::ShowPages();
}

// Cells are matched by item name, not by pointer, so another entry object with the same name finds
// its cell too. Only the current page is searched, which limits every method built on this lookup.
AvatarShopItem* AvatarShopWindowController::GetAvatarItem(const std::shared_ptr<InventoryModel::Item>& item) {
    if (!item) return nullptr;
    // Before the strip has centred a page, the first one is the current.
    const int current = std::max(GetCurrentPage(), 0);
    if (current >= 0 && current < static_cast<int>(pages.size()))
        if (auto* page = pages[current].Get())
            for (const auto& ref : page->ItemCells())
                if (auto* cell = dynamic_cast<AvatarShopItem*>(ref.Get()))
                    if (cell->Entry() && cell->Entry()->ItemName == item->ItemName) return cell;
    // Only the last missing name is remembered, which keeps repeated queries for one item from
    // flooding the log: misses on A, A, B, A log three lines.
    if (missingCellLogged_ != item->ItemName) {
        missingCellLogged_ = item->ItemName;
        engine::Debug::LogWarning("AvatarShop: no cell of the current page shows " + item->ItemName);
    }
    return nullptr;
}

// Does nothing unless the current page shows the item. The clothes are changed before the button
// is refreshed, so that the button is updated against the new outfit.
void AvatarShopWindowController::BuyItem(const std::shared_ptr<InventoryModel::Item>& item) {
    auto* cell = GetAvatarItem(item);
    if (!cell || !item || !item->Model) return;
    cell->CloseEquipWindow();
    if (playerInfo) playerInfo->SetDressed(item->Model->Type, item->Model->GetFullPath());
    cell->UpdateBuyButton();
}

void AvatarShopWindowController::ChangeEquip(const std::shared_ptr<InventoryModel::Item>& item) {
    if (auto* cell = GetAvatarItem(item)) cell->ChangeEquip();
}

// False also means that the current page does not show the item, so it is no proof that the item
// is not worn. The same holds for IsOwned.
bool AvatarShopWindowController::IsEquip(const std::shared_ptr<InventoryModel::Item>& item) {
    auto* cell = GetAvatarItem(item);
    return cell && cell->IsEquip();
}

bool AvatarShopWindowController::IsOwned(const std::shared_ptr<InventoryModel::Item>& item) {
    auto* cell = GetAvatarItem(item);
    return cell && cell->IsOwned();
}

// Asks the player model instead of a cell, so the answer does not depend on the current page.
bool AvatarShopWindowController::IsDefault(const std::shared_ptr<InventoryModel::Item>& item) {
    if (!item || !item->Model || !playerInfo) return false;
    const auto defaults = playerInfo->GetDefault(item->Model->Type);
    return std::find(defaults.begin(), defaults.end(), item->ItemName) != defaults.end();
}

void AvatarShop::Start() {
    SceneBehaviourEx::Start();
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow(std::make_shared<AvatarShopWindowStarter>(StartupPad)) : nullptr;
    // Reset only after the starter has been given the requested kind, so a request counts for one
    // visit and the next one opens on hair.
    StartupPad = ItemModel::ItemType::AvatarHair;
    window_ = ref ? dynamic_cast<AvatarShopWindowController*>(ref->View()) : nullptr;
    if (auto* w = window_.Get())
        w->Show();
    else
        engine::Debug::LogError("AvatarShop: the window AvatarShop/AvatarShopWindow could not be opened");
    if (windows) windows->CaptureInitialWindowsCount();
    // The flag keeps the hook from being added twice. It is added even if the window failed to
    // open, so leaving the room still goes through the studio.
    if (!blocking_) {
        blocking_ = true;
        LevelsManager::OnPreloadLevelBlocking.Add(this, &AvatarShop::OnPreloadLevelBlocking);
    }
}

// While subscribed, this hook holds the scene change and may be called many times. Each call
// writes the progress again, but only the first gets past makingAvatar to start the studio.
void AvatarShop::OnPreloadLevelBlocking(float& progress) {
    progress = LeavingProgress;
    if (makingAvatar) return;
    makingAvatar = true;
    auto* studio = AvatarCameraShot::InstanceCameraShot();
    if (!studio) {
        engine::Debug::LogError("AvatarShop: no avatar studio; leaving without new pictures");
        ReleaseSceneChange();
        return;
    }
    studio_ = engine::Ref<AvatarCameraShot>(studio);
    // Subscribed before the rendering starts, so that a studio finishing within MakeAvatars is
    // still heard.
    studio->OnAvatarMade.Add(this, &AvatarShop::AvatarMaker_OnAvatarMade);
    studio->MakeAvatars();
}

void AvatarShop::AvatarMaker_OnAvatarMade(AvatarCameraShot* studio) {
    // Removed first, so a later rendering by the same studio does not come back here.
    if (studio) studio->OnAvatarMade.Remove(this, &AvatarShop::AvatarMaker_OnAvatarMade);
    bool written = false;
    // One written shot is enough to go on to the upload; it is skipped only if none was written.
    if (studio)
        for (const auto& shot : studio->Shots()) written = written || shot.written;
    if (!written)
        engine::Debug::LogError("AvatarShop: the avatar pictures could not be made; leaving without an upload");
    else if (auto* avatars = AvatarsController::Instance())
        avatars->SaveAvatar();
    // Reached with or without pictures, so a failed rendering cannot hold the player in the room.
    ReleaseSceneChange();
}

// Can be called repeatedly: the studio's completion and the room's destruction both end here, and
// the second call finds the flag cleared and returns.
void AvatarShop::ReleaseSceneChange() {
    if (!blocking_) return;
    blocking_ = false;
    LevelsManager::OnPreloadLevelBlocking.Remove(this, &AvatarShop::OnPreloadLevelBlocking);
}

void AvatarShop::OnDestroyed() {
    // A room taken down another way must not leave the next change waiting behind its hook.
    if (auto* studio = studio_.Get()) studio->OnAvatarMade.Remove(this, &AvatarShop::AvatarMaker_OnAvatarMade);
    ReleaseSceneChange();
    SceneBehaviourEx::OnDestroyed();
}
