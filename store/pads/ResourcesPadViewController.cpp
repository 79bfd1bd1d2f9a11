/*
 * Shows the player's coins and crystals and keeps them current while the pad lives. Init
 * subscribes Refresh to both balance events of the profile, and Refresh rewrites both labels
 * whichever of them changed. The pad also publishes itself as Current, where drops look for its
 * icons, and OnDestroyed undoes both the publishing and the subscriptions.
 */
#include "store/pads/ResourcesPadViewController.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/UITools.h"
#include "platform/ui/input/UIEventListener.h"
#include "store/bank/BankWindowStarter.h"

void ResourcesPadViewController::Init() {
    ResourcePadViewController::Init();
    // The pad initialised last becomes the target for drops.
    Current = engine::Ref<ResourcesPadViewController>(this);
    engine::Ref<ResourcesPadViewController> self(this);
    // Subscribes only when the profile is new to this pad. A repeated Init with the same profile
    // adds nothing, and a changed profile first loses the old handlers, so one change does not
    // refresh twice.
    if (model && model != subscribed_) {
        if (subscribed_) {
            subscribed_->OnCoinsChanged.Remove(coinsChanged_);
            subscribed_->OnCrystalsChanged.Remove(crystalsChanged_);
        }
        // Kept apart from the public model, which may be replaced from outside: the connections
        // must be removed from the very profile they were added to.
        subscribed_ = model;
        auto refresh = [self] {
            if (auto* p = self.Get()) p->Refresh();
        };
        coinsChanged_ = model->OnCoinsChanged.Add(refresh);
        crystalsChanged_ = model->OnCrystalsChanged.Add(refresh);
    }
    Refresh();
    for (auto* plus : {coinsPlusButton.Get(this), crystalsPlusButton.Get(this)})
        if (plus) plus->SetActive(useButtons);
    // Click handlers are added once per pad, however often Init runs.
    if (!buttonsHooked_) {
        buttonsHooked_ = true;
        if (auto* plus = coinsPlusButton.Get(this))
            engine::ui::UIEventListener::Get(plus)->onClick.Add([self](engine::GameObject*) {
                if (auto* p = self.Get()) p->OnAddCoinsClick();
            });
        if (auto* plus = crystalsPlusButton.Get(this))
            engine::ui::UIEventListener::Get(plus)->onClick.Add([self](engine::GameObject*) {
                if (auto* p = self.Get()) p->OnAddCrystalsClick();
            });
    }
}

std::string ResourcesPadViewController::PaddedBalance(int value) {
    std::string text = std::to_string(value);
    // 250 has 3 characters and gets 2 blanks, 1234 gets 1, while 12345 and longer stay as they
    // are. A minus sign counts as a character.
    if (text.size() <= 4) text.insert(0, 5 - text.size(), ' ');
    return text;
}

void ResourcesPadViewController::Refresh() {
    if (!model) return;
    OnModelChangeResources(model->Coins(), coinsLabel.Get(this), coinsSprite.Get(this));
    OnModelChangeResources(model->Crystals(), crystalsLabel.Get(this), crystalsSprite.Get(this));
}

void ResourcesPadViewController::OnModelChangeResources(int value, engine::ui::UILabel* label,
                                                        engine::GameObject* anchor) {
    // The order matters: the icon's anchors follow the label, so the text is set first, and the
    // table is laid out last, from the new sizes.
    if (label) label->SetText(PaddedBalance(value));
    if (anchor) engine::ui::UITools::ResetAndUpdateAnchors(anchor);
    if (auto* t = table.Get(this)) t->Reposition();
}

void ResourcesPadViewController::OnAddCoinsClick() {
    if (useButtons) ShowBank(ItemModel::PriceType::Coins);
}

void ResourcesPadViewController::OnAddCrystalsClick() {
    if (useButtons) ShowBank(ItemModel::PriceType::Crystals);
}

void ResourcesPadViewController::ShowBank(ItemModel::PriceType priceType) {
    BankWindowStarter::ShowBank(nullptr, priceType);
}

void ResourcesPadViewController::OnDestroyed() {
    ResourcePadViewController::OnDestroyed();
    // Another pad may have become Current since; it must not be cleared by the end of this one.
    if (Current.Get() == this) Current = {};
    if (!subscribed_) return;
    subscribed_->OnCoinsChanged.Remove(coinsChanged_);
    subscribed_->OnCrystalsChanged.Remove(crystalsChanged_);
}

QM_COMPONENT(ResourcesPadViewController, "ResourcesPadViewController");

void ResourcesPadViewController::Describe(engine::Schema<ResourcesPadViewController>& s) {
    s.Base<ResourcePadViewController>()
        .Field("coinsLabel", &ResourcesPadViewController::coinsLabel)
        .Field("coinsSprite", &ResourcesPadViewController::coinsSprite)
        .Field("coinsPlusButton", &ResourcesPadViewController::coinsPlusButton)
        .Field("crystalsLabel", &ResourcesPadViewController::crystalsLabel)
        .Field("crystalsSprite", &ResourcesPadViewController::crystalsSprite)
        .Field("crystalsPlusButton", &ResourcesPadViewController::crystalsPlusButton)
        .Field("coinsIcon", &ResourcesPadViewController::coinsIcon)
        .Field("crystalsIcon", &ResourcesPadViewController::crystalsIcon)
        .Field("table", &ResourcesPadViewController::table);
}
