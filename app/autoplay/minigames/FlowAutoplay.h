#pragma once
// The host's player of a flow location: from the town it starts the play and then, through the touch feed,
// draws each incomplete cable along its stored solution (a press on the first jack, a move over each cell in
// turn, the release on the other jack). Once per play, after the first cable and with the tool held, it
// presses the flow tool and waits for the laid cable. It logs each cable as it completes, closes the complete
// window and ends in the town.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"
#include "platform/base/Math.h"

namespace MiniGames::Flow {
class FlowGame;
class Tube;
}  // namespace MiniGames::Flow

class FlowAutoplay : public AutoplayPlayer {
public:
    FlowAutoplay(std::string location, int seed);
    void Tick() override;
    bool Done() const override { return run_.Done(); }

private:
    std::shared_ptr<MiniGames::Flow::FlowGame> Game() const;
    void Play(MiniGames::Flow::FlowGame& game);
    // Starts the drag of the next incomplete cable; false when none is left or no camera shows the board.
    bool StartDrag(MiniGames::Flow::FlowGame& game);
    bool PressTool(MiniGames::Flow::FlowGame& game);
    void LogCompletions(MiniGames::Flow::FlowGame& game);

    autoplay::PlayRun run_;
    bool boardSeen_ = false;
    int waitFrames_ = 0;
    std::vector<engine::Vector2> drag_;  // the screen points of the running drag still to be touched
    bool dragging_ = false;
    engine::Vector2 last_{};
    bool toolPressed_ = false;
    std::set<const MiniGames::Flow::Tube*> completed_;
    autoplay::Finger finger_;
};
