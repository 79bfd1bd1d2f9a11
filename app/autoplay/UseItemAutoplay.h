#pragma once
// The host's autoplay with --use-item: once the town has settled, the player uses that item as the item
// information window's use button does (the item's own Use). For a scratch card it then scratches the cells
// one by one through the touch feed (a press, a move past the drag threshold, a drag of 20 pixels, a
// release) until the card ends,
// closes the received-items window of a win, and logs "Autoplay: scratch card won <prize> x<count>" or
// "Autoplay: scratch card lost".
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class ScratchCardView;

class UseItemAutoplay : public AutoplayPlayer {
public:
    // A `seed` other than 0 seeds the game's draws just before the use.
    UseItemAutoplay(std::string itemPath, int seed) : item_(std::move(itemPath)), seed_(seed) {}
    void Tick() override;
    bool Done() const override { return state_ == State::Done; }

private:
    enum class State { WaitTown, WaitCard, Scratch, WaitEnd, WaitPrize, Done };
    void UseItem();
    // One step of the finger on the next closed cell; true while a cell is being scratched.
    bool StepFinger(ScratchCardView& view);
    void Finish(const std::string& line);

    std::string item_;
    int seed_ = 0;
    State state_ = State::WaitTown;
    int waitFrames_ = 0;
    int phase_ = 0;  // 0: up, 1: pressed, 2: past the drag threshold, 3: dragged
    engine::Vector2 at_{};
    engine::Ref<ScratchCardView> view_;
    std::string wonLine_;
};
