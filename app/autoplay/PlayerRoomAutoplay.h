#pragma once
// The host's autoplay with --play-location of the player's house: once the town has settled the player enters
// the current room (as the room menu's button does), taps the first locked slot whose coupons price is held and
// that offers a decoration free or already bought, presses the unlock window's button (logged "Autoplay: unlocked
// slot <slot> for <n> coupons"), taps the slot again, chooses that decoration in the shop and presses its select
// button (logged "Autoplay: placed <decoration> in <slot>"). Taps go through the touch feed; a slot the touch did
// not reach within a second is tapped through its own handler.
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
        WaitRoom,
        TapLocked,
        PressUnlock,
        WaitUnlocked,
        TapUnlocked,
        ChooseItem,
        PressSelect,
        WaitPlaced,
        Done
    };
    void Fail(const std::string& why);
    // The room scene's slot to buy and furnish; null when none qualifies.
    PlayerRoomSlot* ChooseSlot(std::string& decoration) const;
    // Presses the scene slot through the touch feed, then releases; after a second without a window it taps the
    // slot's handler instead. True once a window of the kind asked is on screen.
    template <class W>
    bool TapSlot();
    // Presses then releases an interface object; true on the release.
    bool Press(engine::GameObject* target);

    State state_ = State::WaitTown;
    int frames_ = 0;
    engine::Ref<PlayerRoomSlot> slot_;
    std::string slotPath_, decoration_;
    int price_ = 0;
    autoplay::Finger finger_;
};
