/*
 * Drives the tabs of the guild window and keeps the button row and the selector in step with the
 * tab on display. Init activates the tab objects and Show hides them again before it shows curTab,
 * so Init has to come first. A click runs from OnTabClick, which reads an index from the button's
 * name, to TabSwitch, which releases the old tab, and on to ShowTab, which fills the new one.
 * curTab is the state they share; ShowTab leaves it alone, so whoever changes tabs sets it
 * beforehand.
 */
#include "social/guilds/GuildView.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"
#include "social/guilds/GuildsController.h"
#include "social/guilds/MessagesWindowStarter.h"
#include "tutorial/hints/GuildsTutorial.h"

QM_COMPONENT(GuildView, "GuildView");

void GuildView::Describe(engine::Schema<GuildView>& s) {
    s.Base<QMViewController>()
        .Field("tabs", &GuildView::tabs)
        .Field("buttons", &GuildView::buttons)
        .Field("selector", &GuildView::selector)
        .Field("joinTab", &GuildView::joinTab)
        .Field("buttonsGrid", &GuildView::buttonsGrid)
        .Field("guildsTutorial", &GuildView::guildsTutorial);
}

engine::GameObject* GuildView::TabObject(int n) const {
    return n >= 0 && n < static_cast<int>(tabs.size()) ? tabs[static_cast<std::size_t>(n)].Get(this) : nullptr;
}

GuildTab* GuildView::TabOf(int n) const {
    auto* go = TabObject(n);
    return go ? go->GetComponent<GuildTab>() : nullptr;
}

engine::GameObject* GuildView::Button(int n) const {
    return n >= 0 && n < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(n)].Get(this) : nullptr;
}

void GuildView::Init() {
    QMViewController::Init();
    CloseAllChainOnClose = true;
    if (GuildsController::Instance()->CurrentGuildName().empty()) HideButtons();
    if (auto* join = joinTab.Get(this)) join->SetActive(true);
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        if (auto* t = TabObject(i)) t->SetActive(true);
    curTab = InitialTab;
    engine::services::Analytics::NewCustomEvent("GuildWindow:Open", {});
}

// Init has left every tab active, so all are hidden before curTab alone is shown. The selector
// jumps to its button here without a tween; with no button for curTab it stays put.
void GuildView::Show() {
    QMViewController::Show();
    if (auto* join = joinTab.Get(this)) join->SetActive(false);
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        if (auto* t = TabObject(i)) t->SetActive(false);
    ShowTab(curTab);
    auto* sel = selector.Get(this);
    if (auto* b = Button(curTab); b && sel) sel->transform()->SetPosition(b->transform()->position());
}

// GetMessages clears the unseen flag, so the popup does not return for the same news. Without a
// window manager GetMessages is not called and the flag stays set.
void GuildView::OnShown() {
    QMViewController::OnShown();
    auto* guilds = GuildsController::Instance();
    if (!guilds->HasUnseenMessages()) return;
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(nullptr, std::make_shared<MessagesWindowStarter>(guilds->GetMessages())) : nullptr;
    if (auto* view = ref ? ref->View() : nullptr) view->Show();
}

void GuildView::ShowTab(int n) {
    auto* go = TabObject(n);
    if (!go) {
        engine::Debug::LogWarning("The guild window has no tab " + std::to_string(n));
        return;
    }
    go->SetActive(true);
    engine::Debug::Log("Guild window: tab " + go->name() + " shown");
    if (auto* tab = go->GetComponent<GuildTab>()) tab->Init();
    engine::services::Analytics::NewCustomEvent("GuildWindow:Select", {{"section_name", go->name()}});
}

void GuildView::TabSwitch(int n) {
    if (n == curTab) {
        // A current tab that a leave or an edit left hidden comes back; a shown one is not reloaded.
        auto* go = TabObject(n);
        if (go && !go->activeSelf()) {
            ShowTab(n);
            MoveSelector(n);
        }
        return;
    }
    if (auto* old = TabObject(curTab)) {
        old->SetActive(false);
        if (auto* tab = old->GetComponent<GuildTab>()) tab->DeInit();
    }
    // Set before ShowTab, so that code run from the new tab's Init already reads the new index.
    curTab = n;
    ShowTab(n);
    MoveSelector(n);
}

void GuildView::MoveSelector(int n) {
    auto* sel = selector.Get(this);
    auto* b = Button(n);
    if (!sel || !b) return;
    // Stops a move still in progress, or two tweens would pull the selector at once after quick
    // clicks.
    StopTween(selectorTween_, false);
    selectorTween_ = engine::TweenEngine::moveLocal(sel, b->transform()->localPosition(), 0.25f).uniqueId();
}

void GuildView::OnTabClick(engine::GameObject* button) {
    if (!button) return;
    int n = -1;
    try {
        n = std::stoi(button->name());
    } catch (const std::exception&) {
        engine::Debug::LogWarning("A guild tab button is not named by its index: " + button->name());
        return;
    }
    // Without a guild, button "1" opens the rating, button "3" becomes index 5, the entry tab, and
    // 0, 2 or 4 is ignored.
    if (!GuildsController::Instance()->CurrentGuildData) {
        if (n != static_cast<int>(GuildCategories::MyGuild) && n != static_cast<int>(GuildCategories::Rating)) return;
        if (n == static_cast<int>(GuildCategories::MyGuild)) n = InitialTab;
    }
    TabSwitch(n);
}

void GuildView::HideButtons() {
    for (int n : {0, 2, 4})
        if (auto* b = Button(n)) b->SetActive(false);
    if (auto* grid = buttonsGrid.Get(this)) grid->Reposition();
    auto* sel = selector.Get(this);
    // Read after Reposition, since closing the gaps can shift button 3. A running tween is stopped
    // first, as it would overwrite the position set here.
    if (auto* b = Button(3); b && sel) {
        StopTween(selectorTween_, false);
        sel->transform()->SetLocalPosition(b->transform()->localPosition());
    }
}

void GuildView::ShowAllButtons() {
    for (int n : {0, 2, 4})
        if (auto* b = Button(n)) b->SetActive(true);
    if (auto* grid = buttonsGrid.Get(this)) grid->Reposition();
}

void GuildView::OnTutorialClick() {
    if (auto* help = guildsTutorial.Get(this)) help->Show();
}

// Calls ShowTab even if the entry tab is already current, so it is filled afresh. That tab has no
// button of its own, so the selector goes under the my-guild button.
void GuildView::ShowEntryTab() {
    if (curTab != InitialTab) {
        if (auto* old = TabObject(curTab)) old->SetActive(false);
        curTab = InitialTab;
    }
    ShowTab(InitialTab);
    MoveSelector(static_cast<int>(GuildCategories::MyGuild));
}
