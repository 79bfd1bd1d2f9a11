/*
 * Turns a scene object into a tap target that opens the information window of an item. OnCreate
 * hooks the click, Init binds the item and its source, and a click runs Show, which sorts out the
 * resources that have no information window and passes the rest to Launch. At program start a hook
 * is installed in TownInterfaceHooks, through which other code can attach a launcher by item path.
 */
#include "inventory/window/InventoryWindowLauncher.h"

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/WindowsManager.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/PlayerController.h"

void InventoryWindowLauncher::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Clicks need a collider to hit. One that is already there is kept; otherwise a box is made
    // from the widget's size at this moment, and later size changes are not followed here.
    if (!GetComponent<engine::BoxCollider>())
        if (auto* widget = GetComponent<engine::ui::UIWidget>()) {
            auto* box = gameObject()->AddComponent<engine::BoxCollider>();
            box->SetSize({static_cast<float>(widget->width()), static_cast<float>(widget->height()), 1});
        }
    // The hook is set regardless of Init; a click before an item is bound ends at Show's first
    // check.
    click_ = engine::ui::UIEventListener::Get(gameObject())
                 ->onClick.Add([self = engine::Ref<InventoryWindowLauncher>(this)](engine::GameObject*) {
                     if (auto* l = self.Get()) l->Show();
                 });
}

void InventoryWindowLauncher::OnDestroyed() {
    if (auto* listener = GetComponent<engine::ui::UIEventListener>()) listener->onClick.Remove(click_);
    SceneBehaviourEx::OnDestroyed();
}

void InventoryWindowLauncher::Init(std::shared_ptr<ItemModel> item, ViewController* sourceController,
                                   std::shared_ptr<DataNode> sourceModel, bool isEquip) {
    item_ = std::move(item);
    source_ = engine::Ref<ViewController>(sourceController);
    sourceModel_ = std::move(sourceModel);
    isEquip_ = isEquip;
}

// Returns true only when an information window was opened. Experience opens nothing, and coins and
// crystals go to the bank, so those return false even when the bank was shown.
bool InventoryWindowLauncher::Show() {
    if (!item_) return false;
    const auto path = item_->GetFullPath();
    if (path == PlayerController::XPResource) return false;
    if (path == PlayerController::CoinsResource || path == PlayerController::CrystalsResource) {
        if (showBank)
            showBank(source_.Get());
        else
            engine::Debug::LogWarning("The bank is not available in this build");
        return false;
    }
    return Launch() != nullptr;
}

ViewController* InventoryWindowLauncher::Launch() {
    if (!item_) {
        engine::Debug::LogError("The item information launcher on " + gameObject()->name() + " has no item");
        return nullptr;
    }
    auto* wm = InstancesManager::WindowsManager();
    // The source is passed twice: as the controller the window is created from and, if it
    // implements IItemInfo, as the item information interface. The cast gives null for a source
    // that does not.
    auto ref = wm ? wm->CreateWindow(source_.Get(), std::make_shared<ItemInfoWindowStarter>(
                                                        item_, dynamic_cast<IItemInfo*>(source_.Get()), sourceModel_))
                  : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    if (!view) {
        engine::Debug::LogError("The item information window of " + item_->Name() + " could not be opened");
        return nullptr;
    }
    view->Show();
    return view;
}

QM_COMPONENT(InventoryWindowLauncher, "InventoryWindowLauncher");

namespace {
// The constant exists only so that its initialiser runs during static initialisation and installs
// the hook; its value is not used.
[[maybe_unused]] const bool inventoryWindowLauncherInstalled = [] {
    TownInterfaceHooks::initItemInfoLauncher = [](engine::GameObject* launcher, const std::string& itemPath,
                                                  ViewController* source) {
        if (!launcher) return;
        // Without a game state the item cannot be looked up, which ends in the same error as an
        // unknown path, and no launcher is added.
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        auto item = state ? state->GetModel<ItemModel>(itemPath) : nullptr;
        if (!item) {
            engine::Debug::LogError("The item " + itemPath + " is unknown: its information launcher is left out");
            return;
        }
        // An existing launcher is bound again, not joined by a second one, which would hook the
        // click twice and open two windows for one tap.
        auto* l = launcher->GetComponent<InventoryWindowLauncher>();
        if (!l) l = launcher->AddComponent<InventoryWindowLauncher>();
        l->Init(std::move(item), source, nullptr, false);
    };
    return true;
}();
}  // namespace
