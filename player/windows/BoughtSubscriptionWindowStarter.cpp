/*
 * Shows a bought subscription's item in the received-items window and hands the catalogue entry to
 * the player controller. The window is opened show-only, so the grant comes from Process alone,
 * reached from SetupModels or, at the latest, from the end of Show.
 */
#include "BoughtSubscriptionWindowStarter.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "player/PlayerController.h"
#include "player/windows/BoughtWindowViewController.h"

BoughtSubscriptionWindowStarter::BoughtSubscriptionWindowStarter(std::shared_ptr<ProductShopModel::Item> entry,
                                                                 ResourceAnalytics::ItemType resourceOrigin)
    : BoughtWindowStarter(std::vector<InventoryModel::Item>{}, resourceOrigin, true, true), Entry(std::move(entry)) {
    // Reads the member, since the parameter has been moved from by now. A null entry leaves the
    // list empty.
    if (Entry) items.emplace_back(Entry->AssignedItem, 1);
}

void BoughtSubscriptionWindowStarter::Process() {
    // The flag is set before the grant, so a call that comes back here during ProcessSubscription
    // does nothing.
    if (processed) return;
    processed = true;
    PlayerController::Instance()->ProcessSubscription(Entry);
}

void BoughtSubscriptionWindowStarter::SetupModels(ViewController* window) {
    BoughtWindowStarter::SetupModels(window);
    Process();
}

ViewController* BoughtSubscriptionWindowStarter::Show(ViewController* parent,
                                                      std::shared_ptr<ProductShopModel::Item> entry,
                                                      ResourceAnalytics::ItemType resourceOrigin) {
    auto starter = std::make_shared<BoughtSubscriptionWindowStarter>(std::move(entry), resourceOrigin);
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = wm ? wm->CreateWindow<BoughtWindowViewController>(parent, starter) : nullptr;
    auto* window = ref ? ref->View() : nullptr;
    if (window) window->Show();
    // Does nothing when SetupModels has already run for this starter.
    starter->Process();  // a subscription bought is granted, window or not
    return window;
}
