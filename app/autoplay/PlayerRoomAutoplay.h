#pragma once
// The host's autoplay with --play-location of the player's house: once the town has settled the player taps the
// house on the map ("Autoplay: menu of the house with <n> rooms") and the current room's button in its menu,
// then in the room taps the floating button of the first locked slot whose coupons price is held and that offers
// a decoration free or already bought, presses the unlock window's button ("Autoplay: unlocked slot <slot> for
// <n> coupons"), chooses that decoration in the shop that follows and presses its select button ("Autoplay:
// placed <decoration> in <slot>"), and leaves through the HUD's exit ("Autoplay: left the room"), ending in the
// town. Taps go through the touch feed; what the touch did not reach within a second is pressed through its own
// handler.
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"
#include "platform/base/Ref.h"

class PlayerRoomSlot;

class PlayerRoomAutoplay : public AutoplayPlayer {
public:
    void Tick() override;
    bool Done() const override { return state_ == State::Done; }

private:
    enum class State {
        WaitTown,
        TapHouse,
        PressRoom,
        WaitRoom,
        TapLocked,
        PressUnlock,
        WaitUnlocked,
        ChooseItem,
        PressSelect,
        WaitPlaced,
        PressExit,
        WaitTownAgain,
        Done
    };
    void Fail(const std::string& why);
    // The room scene's slot to buy and furnish; null when none qualifies.
    PlayerRoomSlot* ChooseSlot(std::string& decoration) const;
    // Taps the slot's floating button through the touch feed; after a second without a window it taps the slot's
    // handler instead. True once a window of the kind asked is on screen.
    template <class W>
    bool TapSlot();
    // Presses then releases an interface object; true on the release.
    bool Press(engine::GameObject* target);

    State state_ = State::WaitTown;
    int frames_ = 0;
    int seenFrames_ = 0;  // frames the current screen has been looked at
    engine::Ref<PlayerRoomSlot> slot_;
    std::string slotPath_, decoration_;
    int price_ = 0;
    autoplay::Finger finger_;
};
