/*
 * Shows and hides one decoration object and turns touch releases on it into OnClick. Creation
 * subscribes to the object's InputSink and destruction unsubscribes; Init supplies the slot model
 * that OnUp consults, so releases before Init raise nothing.
 */
#include "town/rooms/scene/PlayerRoomItem.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "scene/InputSink.h"
#include "scene/effects/SelectionOutlineRenderer.h"
#include "town/rooms/PlayerRoomSlotModel.h"

QM_COMPONENT(PlayerRoom::PlayerRoomItem, "PlayerRoom.PlayerRoomItem");

namespace PlayerRoom {

const std::string& PlayerRoomItem::Name() const { return gameObject()->name(); }

void PlayerRoomItem::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (auto* sink = gameObject()->GetComponent<InputSink>()) sink->OnUp.Add(this, &PlayerRoomItem::OnUp);
}

void PlayerRoomItem::OnDestroyed() {
    if (auto* sink = gameObject()->GetComponent<InputSink>()) sink->OnUp.Remove(this, &PlayerRoomItem::OnUp);
    SceneBehaviourEx::OnDestroyed();
}

void PlayerRoomItem::Init(std::shared_ptr<PlayerRoomItemModel> item, std::shared_ptr<PlayerRoomSlotModel> slot) {
    model = std::move(item);
    slotModel = std::move(slot);
}

void PlayerRoomItem::Show(bool showSelectionOutline) {
    gameObject()->SetActive(true);
    // Without the flag, an outline already shown elsewhere is left as it is.
    if (!showSelectionOutline) return;
    if (auto* outline = SelectionOutlineRenderer::Inst) {
        outline->SetFocusObject(engine::Ref<engine::GameObject>(gameObject()));
        outline->Show();
    }
}

void PlayerRoomItem::Hide() { gameObject()->SetActive(false); }

void PlayerRoomItem::OnUp(engine::GameObject*) {
    // The record is read at each release, so the slot's present state decides; a missing model or
    // record blocks the click.
    const auto data = slotModel ? slotModel->Data() : nullptr;
    if (data && data->IsUnlocked) OnClick.Raise();
}

}  // namespace PlayerRoom
