#pragma once
// One room's button of the player-room menu. Pressed while its room is locked it opens the house unlock window
// when the room's location still needs key items (and, once that window closed with nothing left to hand in,
// unlocks the room), or unlocks the room at once. The unlock fades the button's lock over 1 s, then enters the
// room; the button takes no presses meanwhile.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"
#include "town/rooms/PlayerRoomData.h"

class PlayerRoomModel;
namespace engine::ui {
class UISprite;
}

class PlayerRoomButton : public SceneBehaviourEx {
public:
    using State = PlayerRoomData::StateType;
    static constexpr float UnlockFadeSeconds = 1;

    std::shared_ptr<PlayerRoomModel> room;
    State state = State::Disabled;  // the button's own state; Disabled while the unlock plays
    engine::ui::ObjectRef<engine::ui::UISprite> disabledSprite, lockSprite;

    void Init(std::shared_ptr<PlayerRoomModel> model);
    void OnPress();
    // Redraws the button from the room's record.
    void OnStateChanged();
    // Enters the room.
    virtual void LaunchRoom();

    static void Describe(engine::Schema<PlayerRoomButton>& s) {
        s.Field("disabledSprite", &PlayerRoomButton::disabledSprite).Field("lockSprite", &PlayerRoomButton::lockSprite);
    }

protected:
    void OnDestroyed() override;

private:
    engine::Routine UnlockRoutine();
    void Unfollow();
    engine::Connection stateChanged_{}, windowClosed_{};
    std::shared_ptr<PlayerRoomData> record_;
    bool clickHooked_ = false;
};
