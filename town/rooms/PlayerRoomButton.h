#pragma once
// One room's button of the player-room menu. Pressed while its room is locked it opens the house unlock window
// when the room's location still needs key items (and, once that window closed with nothing left to hand in,
// unlocks the room), or unlocks the room at once. The unlock fades the button's lock over 1 s, then enters the
// room; the button takes no presses meanwhile. The room is entered once its scene bundle is on the device,
// after one download window when it is not. A button without a room path stands for a room still to come.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"
#include "town/rooms/PlayerRoomData.h"

class PlayerRoomModel;
class ViewController;
namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

class PlayerRoomButton : public SceneBehaviourEx {
public:
    using State = PlayerRoomData::StateType;
    static constexpr float UnlockFadeSeconds = 1;
    static inline const std::string NextRoomMessage = "ID_Text_NextRoomInUpdate_Message";

    std::string roomPath;  // dotted path of the room node; empty for a room not yet in the game
    std::shared_ptr<PlayerRoomModel> room;
    State state = State::Disabled;  // the button's own state; Disabled while the unlock plays
    engine::ui::ObjectRef<engine::ui::UISprite> disabledSprite, lockSprite;
    engine::ui::ObjectRef<engine::ui::UILabel> NameLabel;   // the room location's name
    engine::Ref<ViewController> hostView;                   // the menu: parent of the windows the button opens
    engine::Ref<ViewController> assetsLoadingProgressView;  // the room bundle's download while one is open
    std::string assetName;                                  // the room's scene bundle, once asked for

    void Init(std::shared_ptr<PlayerRoomModel> model);
    void OnPress();
    // Redraws the button from the room's record.
    void OnStateChanged();
    // Enters the room once its scene bundle is on the device; opens its download window otherwise.
    virtual void LaunchRoom();

    static void Describe(engine::Schema<PlayerRoomButton>& s);

protected:
    void OnDestroyed() override;
    // The bundle is on the device: leave the map for the room.
    virtual void EnterRoom();

private:
    void OnCached(bool cached);
    engine::Routine LaunchNextFrame();
    engine::Routine UnlockRoutine();
    void Unfollow();
    engine::Connection stateChanged_{}, windowClosed_{}, downloaded_{};
    std::shared_ptr<PlayerRoomData> record_;
    bool clickHooked_ = false;
};
