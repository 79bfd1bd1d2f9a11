#pragma once
// One decoration object of a room slot, named after its decoration node. A release of a touch on it counts as
// a tap only while its slot is bought.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class PlayerRoomItemModel;
class PlayerRoomSlotModel;

namespace PlayerRoom {

class PlayerRoomItem : public SceneBehaviourEx {
public:
    engine::Event<> OnClick;

    const std::shared_ptr<PlayerRoomItemModel>& Model() const { return model; }
    const std::shared_ptr<PlayerRoomSlotModel>& SlotModel() const { return slotModel; }
    const std::string& Name() const;
    void Init(std::shared_ptr<PlayerRoomItemModel> item, std::shared_ptr<PlayerRoomSlotModel> slot);
    // Activates the object; with the flag the selection outline marks it (when the outline renderer exists).
    void Show(bool showSelectionOutline);
    void Hide();
    // The touch's release: raises OnClick when the slot's record is bought.
    void OnUp(engine::GameObject* sender);

    static void Describe(engine::Schema<PlayerRoomItem>&) {}

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<PlayerRoomItemModel> model;
    std::shared_ptr<PlayerRoomSlotModel> slotModel;
};

}  // namespace PlayerRoom
