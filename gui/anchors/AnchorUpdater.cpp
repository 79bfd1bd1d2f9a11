/*
 * Waits for the window's size event, then refreshes the listed objects once and destroys itself.
 * OnEnable subscribes, the event starts the Run routine, and Run calls the static helpers, which
 * other code can also use alone.
 */
#include "AnchorUpdater.h"

#include "core/text/Extensions.h"
#include "gui/windows/ViewController.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/UIAnchor.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/widgets/UIWidget.h"

void AnchorUpdater::OnEnable() {
    if (auto* w = Window.Get()) {
        sizeInit_ = w->OnActualSizeInit.Add([this](::ViewController* v) { OnActualSizeInit(v); });
        // Remembers the window actually subscribed to, so OnDisable unsubscribes from the right
        // one even if Window is reassigned.
        subscribed_ = Window;
    }
}

void AnchorUpdater::OnDisable() {
    if (auto* w = subscribed_.Get()) w->OnActualSizeInit.Remove(sizeInit_);
    subscribed_ = nullptr;
    sizeInit_ = {};
}

void AnchorUpdater::OnActualSizeInit(::ViewController*) {
    // Unsubscribes first, so a repeated size event cannot start a second routine.
    OnDisable();
    StartRoutine(Run());
}

engine::Routine AnchorUpdater::Run() {
    // With zero or fewer frames the update runs without waiting.
    if (WaitFrames > 0) co_await engine::WaitFrames{WaitFrames};
    UpdateAnchors(Anchors);
    engine::GameObject::Destroy(this);
}

void AnchorUpdater::UpdateAnchors(const std::vector<engine::Ref<engine::GameObject>>& list) {
    for (const auto& item : list) UpdateAnchor(item.Get(), false);
}

void AnchorUpdater::UpdateAnchor(engine::GameObject* obj, bool withMakePixelPerfect) {
    if (!obj) return;
    // The first matching branch wins. An anchor without runOnlyOnce falls through to the widget
    // and table checks.
    if (auto* anchor = obj->GetComponent<engine::ui::UIAnchor>(); anchor && anchor->runOnlyOnce) {
        anchor->SetEnabled(true);
        if (withMakePixelPerfect) {
            // The object may be destroyed before the delayed call, so it is held by Ref and tested
            // there.
            engine::Ref<engine::GameObject> target(obj);
            engine::TweenEngine::delayedCall(
                obj,
                [target] {
                    if (auto* o = target.Get()) Extensions::MakePixelPerfect(o);
                },
                1);
        }
    } else if (auto* widget = obj->GetComponent<engine::ui::UIWidget>()) {
        widget->UpdateAnchors();
        if (withMakePixelPerfect) Extensions::MakePixelPerfect(obj);
    } else if (auto* table = obj->GetComponent<engine::ui::UITable>()) {
        // Pixel-perfect sizing is not applied to a table, even when asked for.
        table->Reposition();
    }
}

QM_COMPONENT(AnchorUpdater, "AnchorUpdater");

void AnchorUpdater::Describe(engine::Schema<AnchorUpdater>& s) { s.Field("WaitFrames", &AnchorUpdater::WaitFrames); }
