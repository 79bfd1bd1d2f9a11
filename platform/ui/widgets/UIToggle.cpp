/*
 * Keeps one shared list of awake toggles and uses it to switch off the rest of a group when a
 * member goes on. Until Start has run, both setters only store startsActive; Start then applies
 * that value silently through Set, and from there isActive_ holds the state. Clicks pass through
 * SetValue, which applies the group rule, and then Set, which stores, shows and announces the
 * change.
 */
#include "platform/ui/widgets/UIToggle.h"
#include "platform/base/NoDestructor.h"

#include <algorithm>

#include "platform/ui/widgets/UIWidget.h"

namespace engine::ui {

QM_COMPONENT(UIToggle, "UIToggle");

namespace {
std::vector<Ref<UIToggle>>& Toggles() {
    static NoDestructor<std::vector<Ref<UIToggle>>> toggles;
    return *toggles;
}
}  // namespace

std::vector<UIToggle*> UIToggle::list() {
    auto& all = Toggles();
    std::erase_if(all, [](const Ref<UIToggle>& r) { return !r; });
    std::vector<UIToggle*> out;
    for (auto& r : all) out.push_back(r.Get());
    return out;
}

UIToggle* UIToggle::GetActiveToggle(int g) {
    for (UIToggle* t : list())
        if (t->group == g && t->value()) return t;
    return nullptr;
}

void UIToggle::Awake() { Toggles().push_back(this); }

void UIToggle::OnDestroy() {
    std::erase_if(Toggles(), [this](const Ref<UIToggle>& r) { return !r || r.Get() == this; });
}

void UIToggle::Start() {
    started_ = true;
    const bool on = startsActive;
    isActive_ = !on;  // so that Set sees a change and settles the group
    Set(on, false);
}

void UIToggle::SetValue(bool v) {
    if (!started_) {
        startsActive = v;
        return;
    }
    if (group == 0 || v || optionCanBeNone) Set(v, true);
}

void UIToggle::Set(bool state, bool notify) {
    if (!started_) {
        startsActive = state;
        ShowState();
        return;
    }
    if (isActive_ == state) return;
    // The others go off first, so their onChange handlers run while this toggle still reads as
    // off.
    if (group != 0 && state)
        for (UIToggle* other : list())
            if (other != this && other->group == group) other->Set(false, notify);
    isActive_ = state;
    ShowState();
    // A change made inside a running onChange handler still takes effect but raises no event of
    // its own, so handlers never nest.
    if (notify && !current) {
        struct Scope {
            explicit Scope(UIToggle* t) { current = t; }
            ~Scope() { current = nullptr; }
        } scope(this);
        onChange.Raise();
    }
}

void UIToggle::ShowState() {
    if (UIWidget* w = activeSprite.Get(this)) w->SetAlpha(value() ? 1.f : 0.f);
}

void UIToggle::OnClick() {
    if (enabled()) SetValue(!value());
}

}  // namespace engine::ui
