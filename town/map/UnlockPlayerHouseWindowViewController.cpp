/*
 * Drives a window that takes a location's key items, and closes when they are handed in or the
 * lock timer ends. The starter creates the window and sets Model and Data, which Init reads, so
 * they must be in place before Init runs. The window also opens a resources pad as a companion and
 * passes its own showing, hiding and destruction on to it. Unlike the timer, which just closes the
 * window, the button clears the record, takes the items and announces the unlock.
 */
#include "town/map/UnlockPlayerHouseWindowViewController.h"

#include "core/startup/InstancesManager.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/PlayerHooks.h"
#include "town/map/RequirementItemsPanel.h"

void UnlockPlayerHouseWindowViewController::Init() {
    QMViewController::Init();
    if (auto* panel = requirementsPanel.Get(this)) {
        NPCRequirementItemsPanelProxy proxy;
        // Without a record the list stays empty, which makes a panel with no cells that counts as
        // complete.
        if (Data) proxy.Items = Data->ItemsNeeded;
        proxy.SourceController = this;
        panel->Init(proxy);
    } else {
        engine::Debug::LogError("Map/UnlockPlayerHouseWindow: no requirement panel");
    }
    engine::ui::OnClick(buyButton.Get(this), this, &UnlockPlayerHouseWindowViewController::OnBuyAllClick);
    OpenResourcesPad();
    // The room's button decides on the lock once the window is gone.
    lockTimer.Watch(Model, timerLabel.Get(this), [this] { Close(); });
}

void UnlockPlayerHouseWindowViewController::OpenResourcesPad() {
    // An existing pad is kept, so a repeated call opens no second one. With no starter hook set
    // the window goes without a pad and logs nothing.
    if (ResourcesPad || !TownInterfaceHooks::resourcesPadStarter) return;
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    // A missing window manager and a failed creation both end as a null reference, and the one
    // warning below covers them.
    auto ref = windows ? windows->CreateWindow(this, TownInterfaceHooks::resourcesPadStarter(true)) : nullptr;
    ResourcesPad = ref ? ref->View() : nullptr;
    if (!ResourcesPad) engine::Debug::LogWarning("Map/UnlockPlayerHouseWindow: no coin and crystal pad");
}

void UnlockPlayerHouseWindowViewController::Show() {
    QMViewController::Show();
    if (auto* pad = ResourcesPad.Get()) pad->Show();
}

void UnlockPlayerHouseWindowViewController::OnHidden() {
    QMViewController::OnHidden();
    // The pad is a separate window and would stay on screen if it were not closed here.
    if (auto* pad = ResourcesPad.Get()) pad->Close();
}

bool UnlockPlayerHouseWindowViewController::IsAllItemsFound() const {
    auto* panel = requirementsPanel.Get(this);
    return !panel || panel->IsAllItemsFound();
}

void UnlockPlayerHouseWindowViewController::BuyItem(const std::shared_ptr<InventoryModel::Item>&) {
    if (auto* panel = requirementsPanel.Get(this)) panel->UpdatePanels();
}

void UnlockPlayerHouseWindowViewController::OnBuyAllClick() {
    // Closing need not be instant, so a further press could arrive after the items were taken.
    if (handedIn_) return;
    auto* panel = requirementsPanel.Get(this);
    if (auto* missing = panel ? panel->FirstMissing() : nullptr) {
        missing->AnimateRequirementItem();
        return;
    }
    // Set only once nothing is missing, so a press that merely pulses a cell can be repeated, and
    // before the items are taken, so no second press can take them again.
    handedIn_ = true;
    // The panel works on its own copy of the list, so the cells below still know what to take.
    if (Data) Data->ItemsNeeded.clear();
    if (panel)
        for (const auto& cell : panel->ItemPanels)
            if (auto* c = cell.Get()) c->UseItem(ResourceAnalytics::ItemSpentType::Unlock);
    if (GameController::IsExists())
        GameController::Instance()->Notify(engine::serial::Any(Model), GameEventType::LocationUnlocked);
    if (PlayerHooks::addAchievementCounter) PlayerHooks::addAchievementCounter("LocationUnlocked", 1);
    Close();
}

void UnlockPlayerHouseWindowViewController::OnDestroyed() {
    QMViewController::OnDestroyed();
    // The timer's handler would otherwise call Close on a destroyed window.
    lockTimer.Unhook();
    // The pad is this window's own: it goes with it, and the town's pad is the drops' target again.
    if (auto* pad = ResourcesPad.Get()) pad->DestroyWindow(false);
}

void UnlockPlayerHouseWindowStarter::SetupModels(ViewController* window) {
    // A window of another class is left without models and only logged.
    auto* w = dynamic_cast<UnlockPlayerHouseWindowViewController*>(window);
    if (!w) {
        engine::Debug::LogError("Map/UnlockPlayerHouseWindow: the window is of another kind");
        return;
    }
    w->Model = model;
    w->Data = model ? model->LocationData() : nullptr;
}

UnlockPlayerHouseWindowViewController* UnlockPlayerHouseWindowStarter::Show(ViewController* parent,
                                                                            std::shared_ptr<LocationModel> location) {
    // The container is tested first, because the window manager is fetched through it.
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref =
        windows ? windows->CreateWindow(parent, std::make_shared<UnlockPlayerHouseWindowStarter>(location)) : nullptr;
    // Null covers three cases: no window manager, no window created, or a view of another class.
    // All of them are logged, and the caller gets null.
    auto* view = ref ? dynamic_cast<UnlockPlayerHouseWindowViewController*>(ref->View()) : nullptr;
    if (!view) {
        engine::Debug::LogError("Map/UnlockPlayerHouseWindow could not be opened");
        return nullptr;
    }
    view->Show();
    return view;
}

QM_COMPONENT(UnlockPlayerHouseWindowViewController, "UnlockPlayerHouseWindowViewController");

void UnlockPlayerHouseWindowViewController::Describe(engine::Schema<UnlockPlayerHouseWindowViewController>& s) {
    s.Base<QMViewController>()
        .Field("requirementsPanel", &UnlockPlayerHouseWindowViewController::requirementsPanel)
        .Field("timerLabel", &UnlockPlayerHouseWindowViewController::timerLabel)
        .Field("buyButton", &UnlockPlayerHouseWindowViewController::buyButton);
}
