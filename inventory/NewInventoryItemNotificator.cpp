/*
 * Runs a badge's delayed fade-out around a single tween, whose id tells whether a hide is in
 * progress. Show stops that tween and restores full alpha; Hide starts it, and its completion
 * resets the id and deactivates the object. The town interface reaches Hide through a hook that
 * does nothing when the interface, badge or component is absent.
 */
#include "inventory/NewInventoryItemNotificator.h"

#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/widgets/Tweeners.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/widgets/UIWidget.h"

void NewInventoryItemNotificator::Show() {
    StopTween(hideTween_, false);
    gameObject()->SetActive(true);
    if (auto* w = GetComponent<engine::ui::UIWidget>()) w->SetAlpha(1.f);
}

void NewInventoryItemNotificator::Hide() {
    // A second Hide during a running one is ignored, so it does not restart the delay.
    if (Hiding() || !gameObject()->activeSelf()) return;
    auto* widget = GetComponent<engine::ui::UIWidget>();
    // Without a widget there is no alpha to fade, so the badge goes at once.
    if (!widget) {
        gameObject()->SetActive(false);
        return;
    }
    auto tween = Tweeners::TweenUIWidgetAlpha(widget, 1.f, 0.f, FadeSeconds).setDelay(HideDelaySeconds);
    hideTween_ = tween.uniqueId();
    tween.setOnComplete([self = engine::Ref<NewInventoryItemNotificator>(this)] {
        if (auto* n = self.Get()) {
            n->hideTween_ = -1;
            n->gameObject()->SetActive(false);
        }
    });
}

void NewInventoryItemNotificator::OnDestroyed() {
    StopTween(hideTween_, false);
    SceneBehaviourEx::OnDestroyed();
}

QM_COMPONENT(NewInventoryItemNotificator, "NewInventoryItemNotificator");
QM_COMPONENT(InventoryButtonNewItemNotificator, "InventoryButtonNewItemNotificator");

namespace {
[[maybe_unused]] const bool installed = [] {
    TownInterfaceHooks::hideNewItemBadge = [] {
        auto* main = MainInterfaceViewController::Instance();
        auto* badge = main ? main->inventoryButtonNewItemNotificator.Get(main) : nullptr;
        if (auto* n = badge ? badge->GetComponent<NewInventoryItemNotificator>() : nullptr) n->Hide();
    };
    return true;
}();
}  // namespace
