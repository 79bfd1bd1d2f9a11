/*
 * Switches between tabs and the content each one shows. UITabs finds its items from the configured
 * paths and gives each a pointer back to itself in Init; a click then goes from the item to
 * OnTabSelected, which updates every tab whose state differs. Changing a state takes two calls in
 * order, SetIsActive and then Toggle, because Toggle reads the new state.
 */
#include "gui/helpers/UITabs.h"

#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIWidget.h"

void UITabItem::Init(UITabs* tabs) {
    parent = tabs;
    // Init shows the starting state without touching depths, so calling it again does not move the
    // widgets.
    if (auto* c = content.Get(this)) c->SetActive(isActive);
    UpdateColors();
}

void UITabItem::Toggle() {
    // The shift is relative, so Toggle may run only once per real change: with an offset of 2, a
    // widget at 10 goes to 12 when activated and back to 10 after, but a second Toggle while
    // active would make it 14.
    const int delta = isActive ? depthOffset : -depthOffset;
    for (auto* w : gameObject()->GetComponentsInChildren<engine::ui::UIWidget>(true)) w->SetDepth(w->depth() + delta);
    for (auto* p : gameObject()->GetComponentsInChildren<engine::ui::UIPanel>(true)) p->SetDepth(p->depth() + delta);
    if (auto* c = content.Get(this)) c->SetActive(isActive);
    UpdateColors();
}

void UITabItem::UpdateColors() {
    for (auto* w : gameObject()->GetComponentsInChildren<engine::ui::UIWidget>())
        w->SetColor(isActive ? engine::Color::White() : inActiveColor);
}

void UITabItem::OnClick() {
    // Before Init there is no parent, and a click does nothing.
    if (!isActive && parent) parent->OnTabSelected(this);
}

void UITabs::ResolveTabs() {
    // Paths are resolved only while the list is empty, so both Init and SelectTab can call this,
    // in either order.
    if (!tabs.empty() || tabPaths.empty()) return;
    for (const auto& path : tabPaths) {
        auto* t = engine::ui::ResolvePath(transform(), path);
        auto* item = t ? t->gameObject()->GetComponent<UITabItem>() : nullptr;
        if (item)
            tabs.emplace_back(item);
        else
            engine::Debug::LogError("UITabs on " + gameObject()->name() + ": no tab at " + path);
    }
}

void UITabs::Init() {
    ResolveTabs();
    for (auto& t : tabs)
        if (t) t->Init(this);
}

void UITabs::SelectTab(int index) {
    ResolveTabs();
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    auto* tab = tabs[index].Get();
    if (!tab || tab->IsActive()) return;
    tab->SetIsActive(true);
    tab->Toggle();
}

void UITabs::OnTabSelected(UITabItem* tab) {
    for (auto& t : tabs) {
        auto* item = t.Get();
        if (!item) continue;
        const bool active = item == tab;
        // Tabs already in the right state are skipped, which keeps their depths from being shifted
        // again.
        if (item->IsActive() == active) continue;
        item->SetIsActive(active);
        item->Toggle();
    }
}

QM_COMPONENT(UITabItem, "UITabItem");
QM_COMPONENT(UITabs, "UITabs");

void UITabItem::Describe(engine::Schema<UITabItem>& s) {
    s.RoundsNumbers()
        .Field("content", &UITabItem::content)
        .Field("inActiveColor", &UITabItem::inActiveColor)
        .Field("depthOffset", &UITabItem::depthOffset)
        .Field("isActive", &UITabItem::isActive);
}

void UITabs::Describe(engine::Schema<UITabs>& s) { s.Field("tabs", &UITabs::tabPaths); }
