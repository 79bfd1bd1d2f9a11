/*
 * Connects a room's loaded content with its data and its interface. On creation the root gathers
 * the slot objects below it, asks the controller for the room and the slot models at Path, and
 * opens the HUD window. Start then pairs slot models with slot objects by name, so it relies on
 * the lists that creation filled.
 */
#include "town/rooms/scene/PlayerRoom.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomSlot.h"
#include "town/rooms/hud/PlayerRoomView.h"

QM_COMPONENT(PlayerRoom::PlayerRoom, "PlayerRoom.PlayerRoom");

namespace PlayerRoom {

void PlayerRoom::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Set before the HUD is created, so code that runs while the window opens can already reach
    // the room through Inst().
    inst_ = this;
    controller = PlayerRoomController::Instance();
    for (auto* slot : gameObject()->GetComponentsInChildren<PlayerRoomSlot>(true)) {
        slots.emplace_back(slot);
        // emplace keeps the first object of a name: a second object with the same name stays in
        // slots, but FindSlot never returns it.
        slotsDict.emplace(slot->gameObject()->name(), slot);
    }
    model = controller->GetRoom(Path);
    if (!model)
        engine::Debug::LogError("PlayerRoom: the content names no room \"" + Path + "\"; its slots stay unbound");
    // A mismatch is only reported; the content's own Path still decides which slots are bound.
    const auto current = controller->GetCurrentRoom();
    if (model && current && current != model)
        engine::Debug::LogError("PlayerRoom: the content of " + Path + " was loaded for the room " +
                                current->GetFullPath());
    if (model) slotModels = controller->GetSlotsInRoom(Path);
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = windows ? windows->CreateWindow(nullptr, std::make_shared<PlayerRoomViewStarter>()) : nullptr;
    auto* hud = ref ? dynamic_cast<PlayerRoomView*>(ref->View()) : nullptr;
    if (!hud) {
        engine::Debug::LogError("PlayerRoom/PlayerRoomView could not be opened; the room has no interface");
        return;
    }
    view = hud;
    hud->Show();
}

void PlayerRoom::Start() {
    SceneBehaviourEx::Start();
    InitSlots();
}

PlayerRoomSlot* PlayerRoom::FindSlot(const std::string& name) const {
    const auto found = slotsDict.find(name);
    return found == slotsDict.end() ? nullptr : found->second.Get();
}

void PlayerRoom::InitSlots() {
    for (const auto& slotModel : slotModels) {
        if (auto* slot = FindSlot(slotModel->Name()))
            slot->Init(this, slotModel);
        else
            engine::Debug::LogWarning("Slot " + slotModel->Name() + " is not found in scene");
    }
    for (const auto& ref : slots)
        if (auto* slot = ref.Get(); slot && !slot->Model())
            engine::Debug::LogWarning("PlayerRoom: the slot object " + slot->gameObject()->name() +
                                      " has no slot node in " + Path);
}

void PlayerRoom::OnDestroyed() {
    // Another room may have taken over inst_ by now, and its entry must survive this one's end.
    if (inst_.Get() == this) inst_.Reset();
    SceneBehaviourEx::OnDestroyed();
}

}  // namespace PlayerRoom

void PlayerRoom::PlayerRoom::Describe(engine::Schema<PlayerRoom>& s) { s.Field("Path", &PlayerRoom::Path); }
