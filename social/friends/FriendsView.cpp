/*
 * Switches between the tabs of the friends window, keeping at most one of them active. Init hooks
 * the buttons once, Show starts over on StartTab, and each click goes through ApplyTab to
 * SelectTab, which shuts the old tab down before it starts the new one. StartTab and InnerTab must
 * be set before Show, because Show reads them.
 */
#include "social/friends/FriendsView.h"

#include <charconv>

#include "platform/base/Log.h"
#include "platform/ui/input/UIEventListener.h"
#include "social/GiftsController.h"
#include "social/friends/FriendsList.h"
#include "social/friends/IInitable.h"
#include "social/gifts/Gifts.h"

void FriendsView::Init() {
    QMViewController::Init();
    for (auto& t : tabs)
        if (auto* go = t.Get(this)) go->SetActive(true);
    UpdateGiftsAlert();
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<FriendsView> self(this);
    for (auto& b : tabButtons)
        if (auto* button = b.Get(this))
            engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject* go) {
                if (auto* w = self.Get()) w->ApplyTab(go);
            });
}

void FriendsView::Show() {
    QMViewController::Show();
    // A window shown again starts over on its start tab, even when that was the tab it left on.
    if (currentTabNum != -1)
        if (auto* tab = TabOf(currentTabNum)) tab->DeInit();
    // Has to be reset before SelectTab, which returns early when asked for the current tab.
    currentTabNum = -1;
    for (auto& t : tabs)
        if (auto* go = t.Get(this)) go->SetActive(false);
    SelectTab(StartTab);
}

IInitable* FriendsView::TabOf(int n) const {
    if (n < 0 || n >= static_cast<int>(tabs.size())) return nullptr;
    auto* go = tabs[static_cast<std::size_t>(n)].Get(this);
    if (!go) return nullptr;
    // IInitable is a plain interface, so the components are tested one by one and the first that
    // implements it is the tab.
    for (auto* c : go->GetComponents<engine::Component>())
        if (auto* tab = dynamic_cast<IInitable*>(c)) return tab;
    return nullptr;
}

void FriendsView::SelectTab(int n) {
    if (n == currentTabNum) return;
    // A bad number is refused before anything changes: with 3 tabs only 0 to 2 pass, and the
    // current tab stays as it is.
    if (n < 0 || n >= static_cast<int>(tabs.size()) || !tabs[static_cast<std::size_t>(n)].Get(this)) {
        engine::Debug::LogError("The friends window has no tab " + std::to_string(n));
        return;
    }
    if (currentTabNum != -1) {
        if (auto* tab = TabOf(currentTabNum)) tab->DeInit();
        if (auto* go = tabs[static_cast<std::size_t>(currentTabNum)].Get(this)) go->SetActive(false);
    }
    currentTabNum = n;
    if (auto* selector = inventorySelector.Get(this)) selector->Move(n);
    auto* go = tabs[static_cast<std::size_t>(n)].Get(this);
    // The tab must be active before its Init: with a kept list FriendsList loads at once, and
    // OnLoadFriends builds no rows in an inactive object.
    go->SetActive(true);
    if (auto* tab = TabOf(n)) tab->Init();
    if (InnerTab != 0)
        if (auto* gifts = go->GetComponent<Gifts>()) {
            gifts->Init(InnerTab);
            // Cleared once the gifts tab has taken it. Until that tab is selected, the number
            // waits.
            InnerTab = 0;
        }
}

void FriendsView::ApplyTab(engine::GameObject* button) {
    // Clicks during a friends fetch are dropped, not queued.
    if (FriendsList::IsLoading || !button) return;
    const std::string& name = button->name();
    int n = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number: "2" selects tab 2, while "2a" stops before the end and an
    // empty name gives an error.
    if (error != std::errc() || end != name.data() + name.size()) {
        engine::Debug::LogError("A friends window tab button is named \"" + name + "\", not a number");
        return;
    }
    SelectTab(n);
    UpdateGiftsAlert();
}

void FriendsView::UpdateGiftsAlert() {
    auto* alert = giftsAlert.Get(this);
    if (!alert) return;
    // Asks only a controller that exists; without one, or without gift data, the alert is hidden.
    const auto& data = GiftsController::IsExists() ? GiftsController::Instance()->GetFriendRequestGiftsData() : nullptr;
    alert->SetActive(data && data->ShowGiftAlert());
}

QM_COMPONENT(FriendsView, "FriendsView");

void FriendsView::Describe(engine::Schema<FriendsView>& s) {
    s.Base<QMViewController>()
        .Field("inventorySelector", &FriendsView::inventorySelector)
        .Field("tabs", &FriendsView::tabs)
        .Field("tabButtons", &FriendsView::tabButtons)
        .Field("giftsAlert", &FriendsView::giftsAlert);
}
