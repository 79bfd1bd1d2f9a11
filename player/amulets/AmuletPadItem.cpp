/*
 * Ties a pad to one amulet modifier and follows its timer. Init subscribes to the modifier, and
 * each tick then refreshes the bar and the label. When the timer finishes, the pad unsubscribes,
 * fades out, destroys its object and raises OnAmuletPadDestroyed so that its owner can drop it.
 * The icon has its own transparency, which Show lifts separately from the fade of the whole pad.
 */
#include "player/amulets/AmuletPadItem.h"

#include "core/text/QMHelper.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/widgets/UIWidget.h"

void AmuletPadItem::Init(std::shared_ptr<PlayerInfoModifiers::Modifier> mod) {
    auto* widget = GetComponent<engine::ui::UIWidget>();
    // Starts transparent so that the half-second fade at the end of Init has something to bring
    // in.
    if (widget) widget->SetAlpha(0.f);
    amuletMod = std::move(mod);
    SetName(amuletMod && amuletMod->Model ? amuletMod->Model->Name() : std::string("amulet"));
    Unsubscribe();
    if (amuletMod) {
        tick_ = amuletMod->OnTimerTick.Add([this](PlayerInfoModifiers::Modifier* m) { OnTick(m); });
        finished_ = amuletMod->OnTimerFinished.Add([this](PlayerInfoModifiers::Modifier* m) { OnFinished(m); });
    }
    if (auto* icon = amulet.Get(this)) {
        if (amuletMod && amuletMod->Model) icon->SetSpriteName(amuletMod->Model->SpriteName);
        icon->SetAlpha(0.f);
    }
    isVisible = false;
    // Fills the bar and label at once instead of leaving the template's values until the first
    // tick. A null modifier or timer leaves them untouched.
    OnTick(amuletMod.get());
    if (widget) Tweeners::TweenUIWidgetAlpha(widget, 1.f, 0.5f);
}

bool AmuletPadItem::Show(bool) {
    if (auto* icon = amulet.Get(this)) icon->SetAlpha(1.f);
    isVisible = true;
    return true;
}

void AmuletPadItem::OnTick(PlayerInfoModifiers::Modifier* m) {
    const auto& t = m ? m->LifeTimer : nullptr;
    if (!t) return;
    // The bar shows elapsed time: with 50 of 200 seconds left it stands at 1 - 0.25 = 0.75. A zero
    // duration counts as full, which also avoids the division.
    if (auto* bar = progress.Get(this))
        bar->SetValue(t->DurationMs() > 0 ? 1.f - t->RemainingTimeSec() / t->DurationSec() : 1.f);
    if (auto* label = time.Get(this)) label->SetText(QMHelper::GetRemainigTimeStringDays(t->RemainingTimeMs(), ""));
}

void AmuletPadItem::OnFinished(PlayerInfoModifiers::Modifier*) {
    Unsubscribe();
    // The fade may end after the pad has gone with its scene, so the callback holds a Ref and
    // checks it instead of capturing this.
    engine::Ref<AmuletPadItem> self(this);
    auto done = [self] {
        auto* pad = self.Get();
        if (!pad) return;
        auto* go = pad->gameObject();
        // Destroy is carried out at the frame's end: the pad still answers its listeners here.
        engine::GameObject::Destroy(go);
        pad->OnAmuletPadDestroyed.Raise(go);
        pad->OnAmuletPadDestroyed.Clear();
    };
    auto* widget = GetComponent<engine::ui::UIWidget>();
    auto tween =
        widget ? Tweeners::TweenUIWidgetAlpha(widget, 1.f, 0.f, WindowsManager::WindowShowHideTime) : Tweeners::Tween();
    // Without a widget there is no tween to wait for, and the pad is destroyed immediately.
    if (tween)
        tween.setOnComplete(done);
    else
        done();
}

// Runs again from OnDestroy after OnFinished; by then both connections have been reset.
void AmuletPadItem::Unsubscribe() {
    if (!amuletMod) return;
    amuletMod->OnTimerTick.Remove(tick_);
    amuletMod->OnTimerFinished.Remove(finished_);
    tick_ = finished_ = {};
}

// The timer handlers capture this, and the modifier can outlive the pad, so they must be removed
// before the pad goes.
void AmuletPadItem::OnDestroy() {
    Unsubscribe();
    MainInterfaceScrollPadItem::OnDestroy();
}

QM_COMPONENT(AmuletPadItem, "AmuletPadItem");

void AmuletPadItem::Describe(engine::Schema<AmuletPadItem>& s) {
    s.Field("amulet", &AmuletPadItem::amulet)
        .Field("progress", &AmuletPadItem::progress)
        .Field("time", &AmuletPadItem::time);
}
