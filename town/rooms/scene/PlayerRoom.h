#pragma once
// The root of a room's content, loaded into the room scene from the room's bundle: it opens the room HUD when
// created and binds every slot node of the room at `Path` to the slot object of the node's name below it.
// What is missing on either side is logged with its name and skipped; the rest of the room works.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"

class PlayerRoomController;
class PlayerRoomModel;
class PlayerRoomSlot;
class PlayerRoomSlotModel;

namespace PlayerRoom {

class PlayerRoomView;

class PlayerRoom : public SceneBehaviourEx {
public:
    std::string Path;  // dotted path of the room node this content belongs to

    // The room of the loaded room scene; null outside it.
    static PlayerRoom* Inst() { return inst_.Get(); }

    const std::shared_ptr<PlayerRoomModel>& Model() const { return model; }
    const std::vector<std::shared_ptr<PlayerRoomSlotModel>>& SlotModels() const { return slotModels; }
    const std::vector<engine::Ref<PlayerRoomSlot>>& Slots() const { return slots; }
    // The slot object of that name; null when the content has none.
    PlayerRoomSlot* FindSlot(const std::string& name) const;
    // The room HUD; null when it could not be opened.
    PlayerRoomView* View() const { return view.Get(); }
    void InitSlots();

    static void Describe(engine::Schema<PlayerRoom>& s);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<PlayerRoom> inst_;
    std::vector<engine::Ref<PlayerRoomSlot>> slots;
    std::map<std::string, engine::Ref<PlayerRoomSlot>> slotsDict;
    std::shared_ptr<PlayerRoomModel> model;
    std::vector<std::shared_ptr<PlayerRoomSlotModel>> slotModels;
    engine::Ref<PlayerRoomView> view;
    PlayerRoomController* controller = nullptr;
};

}  // namespace PlayerRoom
