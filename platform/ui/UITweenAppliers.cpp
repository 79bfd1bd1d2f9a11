/*
 * Connects the tween facility and clip animators to toolkit alpha. Each tween kind has an
 * initialiser that stores the current alpha in from.x and an update that blends from there to
 * to.x. Targets are resolved by dynamic_cast on every call, so a missing or unsuitable component
 * is skipped.
 */
#include "platform/ui/UITweenAppliers.h"

#include "platform/engine/animation/ClipAnimator.h"
#include "platform/ui/widgets/UIColorTarget.h"
#include "platform/ui/layout/UIRect.h"
#include "platform/ui/widgets/UIWidget.h"
#include "platform/tween/TweenDescr.h"

namespace engine::ui {
namespace {
UIRect* AsRect(const Ref<Component>& c) { return dynamic_cast<UIRect*>(c.Get()); }

// A sprite slot may hold a toolkit widget (a widget sprite) or any other tinted component.
bool ReadTint(Component* c, Color& out) {
    if (auto* w = dynamic_cast<UIWidget*>(c)) {
        out = w->color();
        return true;
    }
    if (auto* t = dynamic_cast<UIColorTarget*>(c)) {
        out = t->TintColor();
        return true;
    }
    return false;
}

void WriteTint(Component* c, Color col) {
    if (auto* w = dynamic_cast<UIWidget*>(c)) w->SetColor(col);
    else if (auto* t = dynamic_cast<UIColorTarget*>(c)) t->SetTintColor(col);
}
}  // namespace

// When both are set, the widget's alpha is the start for both, since the update writes one value
// to the widget and the panel.
void InitWidgetAlpha(TweenDescr& d) {
    if (UIRect* w = AsRect(d.widget)) d.from.x = w->alpha();
    else if (UIRect* p = AsRect(d.panel)) d.from.x = p->alpha();
}

void UpdateWidgetAlpha(TweenDescr& d, float eased) {
    // From 1 to 0 with eased 0.25 this gives 0.75.
    const float a = d.from.x + (d.to.x - d.from.x) * eased;
    if (UIRect* w = AsRect(d.widget)) w->SetAlpha(a);
    if (UIRect* p = AsRect(d.panel)) p->SetAlpha(a);
}

void InitSpriteAlpha(TweenDescr& d) {
    Color c;
    if (ReadTint(d.sprite.Get(), c)) d.from.x = c.a;
}

void UpdateSpriteAlpha(TweenDescr& d, float eased) {
    Component* s = d.sprite.Get();
    // The tint is read afresh at each update, so a colour change made while the tween runs
    // survives and only alpha is replaced.
    Color c;
    if (!ReadTint(s, c)) return;
    c.a = d.from.x + (d.to.x - d.from.x) * eased;
    WriteTint(s, c);
}

void RegisterTweenAppliers() {
    tween::RegisterApplier(TweenKind::WIDGET_ALPHA, TweenApplier{&InitWidgetAlpha, &UpdateWidgetAlpha});
    tween::RegisterApplier(TweenKind::SPRITE_ALPHA, TweenApplier{&InitSpriteAlpha, &UpdateSpriteAlpha});
    // A clip's alpha keys go to the object's rectangle (which passes it down), else to its tint.
    ClipAnimator::SetAlphaWriter([](GameObject& go, float a) {
        // All components are searched for a rectangle before any tint is tried, so component order
        // cannot make a tint win over a rectangle.
        for (Component* c : go.GetComponents<Component>()) {
            if (auto* rect = dynamic_cast<UIRect*>(c)) return rect->SetAlpha(a);
        }
        for (Component* c : go.GetComponents<Component>()) {
            Color col;
            if (ReadTint(c, col)) {
                col.a = a;
                return WriteTint(c, col);
            }
        }
    });
}

namespace {
// Initialising this constant performs the registration; the comma expression merely supplies its
// value.
const bool g_registered = (RegisterTweenAppliers(), true);
}

}  // namespace engine::ui
