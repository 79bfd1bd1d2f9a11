/*
 * Shows and hides a badge with one delayed alpha tween on its widget, and ties the inventory
 * button's badge to the player's inventory watcher. The tween id and the hiding flag move
 * together: a hide sets both, and either the end of the tween or StopHide clears them, so one
 * badge never runs two fades. The button's badge subscribes to two watcher events in Start and
 * drops them when destroyed. A hook set during static initialisation lets the town interface hide
 * that badge too.
 */
#include "inventory/window/NewInventoryItemNotificator.h"

#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/widgets/Tweeners.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "player/InventoryWatcher.h"
#include "player/PlayerController.h"

engine::ui::UIWidget* NewInventoryItemNotificator::Sprite() {
    if (auto* s = sprite.Get(this)) return s;
    return GetComponent<engine::ui::UIWidget>();
}

void NewInventoryItemNotificator::StopHide() {
    if (hideTween_ != -1) engine::TweenEngine::cancel(hideTween_, false);
    hideTween_ = -1;
    hiding_ = false;
}

void NewInventoryItemNotificator::Show() {
    StopHide();
    if (auto* s = Sprite()) {
        s->SetAlpha(1.f);
        s->SetEnabled(true);
    }
}

void NewInventoryItemNotificator::Hide() {
    // A hide that already waits or fades is left to run, so repeated calls do not restart the
    // delay.
    if (hiding_) return;
    StopHide();
    auto* widget = Sprite();
    if (!widget) return;
    hiding_ = true;
    // The fade starts from the current alpha, so a widget at 0.4 goes from 0.4 to 0 instead of
    // jumping to full first.
    auto tween = Tweeners::TweenUIWidgetAlpha(widget, widget->alpha(), 0.f, FadeSeconds).setDelay(HideDelaySeconds);
    hideTween_ = tween.uniqueId();
    // The callback holds a Ref, not a bare pointer, so it can tell when the badge has gone before
    // the tween ends.
    tween.setOnComplete([self = engine::Ref<NewInventoryItemNotificator>(this)] {
        auto* n = self.Get();
        if (!n) return;
        n->hideTween_ = -1;
        n->hiding_ = false;
        if (auto* s = n->Sprite()) s->SetEnabled(false);
    });
}

void NewInventoryItemNotificator::OnDestroyed() {
    StopHide();
    SceneBehaviourEx::OnDestroyed();
}

void InventoryButtonNewItemNotificator::Start() {
    NewInventoryItemNotificator::Start();
    const auto watcher = PlayerController::IsExists() ? PlayerController::Instance()->InventoryWatcher() : nullptr;
    if (!watcher) return;
    const engine::Ref<InventoryButtonNewItemNotificator> self(this);
    update_ = watcher->OnNewItemsListUpdate.Add([self] {
        // An update of the list does not by itself mean that something new is in it, so the
        // watcher is asked before the badge is shown.
        auto* n = self.Get();
        const auto w = PlayerController::IsExists() ? PlayerController::Instance()->InventoryWatcher() : nullptr;
        if (n && w && w->HasNewItems()) n->Show();
    });
    noMore_ = watcher->OnNoMoreNewItems.Add([self] {
        if (auto* n = self.Get()) n->Hide();
    });
    gameObject()->SetActive(watcher->HasNewItems());
}

void InventoryButtonNewItemNotificator::OnDestroyed() {
    NewInventoryItemNotificator::OnDestroyed();
    // Without a player controller there is no watcher left to unsubscribe from.
    if (!PlayerController::IsExists()) return;
    if (const auto& watcher = PlayerController::Instance()->InventoryWatcher()) {
        watcher->OnNewItemsListUpdate.Remove(update_);
        watcher->OnNoMoreNewItems.Remove(noMore_);
    }
}

QM_COMPONENT(NewInventoryItemNotificator, "NewInventoryItemNotificator");
QM_COMPONENT(InventoryButtonNewItemNotificator, "InventoryButtonNewItemNotificator");

namespace {
[[maybe_unused]] const bool newInventoryItemNotificatorInstalled = [] {
    TownInterfaceHooks::hideNewItemBadge = [] {
        auto* main = MainInterfaceViewController::Instance();
        // The main interface, its badge or the component may each be absent; the hook then does
        // nothing.
        auto* badge = main ? main->inventoryButtonNewItemNotificator.Get(main) : nullptr;
        if (auto* n = badge ? badge->GetComponent<NewInventoryItemNotificator>() : nullptr) n->Hide();
    };
    return true;
}();
}  // namespace

void NewInventoryItemNotificator::Describe(engine::Schema<NewInventoryItemNotificator>& s) {
    s.Field("sprite", &NewInventoryItemNotificator::sprite);
}

void InventoryButtonNewItemNotificator::Describe(engine::Schema<InventoryButtonNewItemNotificator>& s) {
    s.Base<NewInventoryItemNotificator>();
}
