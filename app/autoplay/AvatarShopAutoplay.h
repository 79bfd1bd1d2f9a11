#pragma once
// The host's autoplay with --avatar-shop: once the town has settled, the player taps the main interface's
// avatar button, holds a hair cell that is not worn for a second (the preview), opens an affordable top that is
// not owned, buys it in the item information window, and leaves with the close button; it logs
// "Autoplay: avatar shop preview <item>", "Autoplay: avatar shop bought <item>" and
// "Autoplay: left the avatar shop". Every press goes through the touch feed.
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"
#include "platform/base/Ref.h"

class AvatarShopItem;

class AvatarShopAutoplay : public AutoplayPlayer {
public:
    void Tick() override;
    bool Done() const override { return state_ == State::Done; }

private:
    enum class State { WaitTown, WaitShop, Hold, ToTops, PickTop, WaitInfo, WaitWorn, Leave, WaitTown2, Done };
    void Fail(const std::string& why);
    bool Tap(engine::GameObject* target);
    void Go(State next) {
        state_ = next;
        waitFrames_ = 0;
    }

    State state_ = State::WaitTown;
    int waitFrames_ = 0;
    bool previewSaid_ = false;
    std::string item_;
    engine::Ref<AvatarShopItem> cell_;
    autoplay::Finger finger_;
};
