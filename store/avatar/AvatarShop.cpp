#include "store/avatar/AvatarShop.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(AvatarShop, "AvatarShop");
QM_COMPONENT(AvatarShopWindowController, "AvatarShopWindowController");

void AvatarShopWindowController::Describe(engine::Schema<AvatarShopWindowController>& s) {
    s.Base<InventoryWindowViewController>();
}

void AvatarShopWindowController::Close() {
    // While the scene change that brought the room still fades, none is taken: the window stays for another
    // press rather than leaving the player in an empty scene.
    auto* levels = InstancesManager::LevelsManager();
    if (!levels || !levels->GoTo("Map")) engine::Debug::LogWarning("AvatarShop: the town cannot be reached yet");
}

void AvatarShop::Start() {
    SceneBehaviourEx::Start();
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow(std::make_shared<AvatarShopWindowStarter>(StartupPad)) : nullptr;
    StartupPad = ItemModel::ItemType::AvatarHair;
    window_ = ref ? dynamic_cast<AvatarShopWindowController*>(ref->View()) : nullptr;
    if (auto* w = window_.Get())
        w->Show();
    else
        engine::Debug::LogError("AvatarShop: the window AvatarShop/AvatarShopWindow could not be opened");
    if (windows) windows->CaptureInitialWindowsCount();
}
