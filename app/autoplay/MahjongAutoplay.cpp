/*
 * Steps one mahjong location through a chain of states, one look per Tick: start the play from the
 * town, log the dealt board and look at it, then leave through the pause window, the leave
 * question and the fail window. State changes go through Next, which also zeroes the frame
 * counter, so a limit such as WaitLimit counts from the entry into the current state. A state acts
 * when its window is visible and otherwise waits, gives up with a logged error or takes a shorter
 * way back to the town. A file-scope registration offers the class to LocationAutoplay for mahjong
 * locations.
 */
#include "MahjongAutoplay.h"

#include "LocationAutoplay.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "gui/common/MessageBoxViewController.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/HOFailWindowViewController.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/pause/HOPauseTapWindowController.h"
#include "minigames/mahjong/MahjongGame.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"

namespace {
// The bool is there so that Register runs during static initialisation, without a call from
// elsewhere.
[[maybe_unused]] const bool registered = LocationAutoplay::Register(
    MiniGameType::Mahjong,
    [](const std::string& location, int seed) { return std::make_unique<MahjongAutoplay>(location, seed); });

void Log(const std::string& text) { engine::Debug::Log("Autoplay: " + text); }

// Frames a step may wait for its window before the player gives up on it.
constexpr int WaitLimit = 600;

}  // namespace

MahjongAutoplay::MahjongAutoplay(std::string location, int seed) : location_(std::move(location)), seed_(seed) {}

std::shared_ptr<MahjongGame> MahjongAutoplay::Game() const {
    // The cast gives null while a game of another kind is running, so callers need a single null
    // test for both cases.
    return UniversalController::IsExists()
               ? std::dynamic_pointer_cast<MahjongGame>(UniversalController::Instance()->Game)
               : nullptr;
}

void MahjongAutoplay::Tick() {
    ++frames_;
    switch (state_) {
        case State::WaitTown:
            // The counter runs from the first Tick and not from the arrival, so a town reached
            // after frame 60 is used at once.
            if (autoplay::InTown() && !autoplay::ChooseAvatarWhenAsked() && frames_ > 60) {
                // Starting is entered before the call because the callback also sets the state: if
                // it is called at once, its state has to be the one that stays.
                Next(State::Starting);
                // A seeded run repeats its faces too: the deal's picture order has a generator of its own.
                if (seed_ != 0) Randomizer::InitOrderState(seed_);
                // The callback holds a bare this, so the player has to live until the start is
                // answered.
                autoplay::StartLocation(location_, false, seed_,
                                        [this](bool started) { Next(started ? State::WaitBoard : State::Done); });
            }
            break;
        case State::Starting:
            break;
        case State::WaitBoard: {
            auto game = Game();
            if (game && game->Dealt() && game->Playable()) {
                Log("mahjong " + game->StartLayout()->name + ", " + std::to_string(game->StartLayout()->tiles.size()) +
                    " tiles, seed " + std::to_string(game->DealSeed()));
                looked_ = 0;
                Next(State::Looking);
            } else if (autoplay::InTown() && frames_ > 120) {
                engine::Debug::LogError("Autoplay: the mahjong board was not dealt; back in the town");
                Next(State::Done);
            }
            break;
        }
        case State::Looking: {
            looked_ += engine::Time::unscaledDeltaTime();
            auto game = Game();
            auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
            // Without a HUD the wait goes on past the five seconds, since the pause button is the
            // way out from here.
            if (looked_ < LookSeconds || !hud) break;
            hud->OnPauseButtonClick();
            Next(State::WaitPause);
            break;
        }
        case State::WaitPause:
            if (auto* pause = autoplay::VisibleWindow<HOPauseTapWindowController>()) {
                pause->OnButtonCloseClick();
                Next(State::WaitQuestion);
            } else if (frames_ > WaitLimit) {
                engine::Debug::LogError("Autoplay: the pause window did not open");
                // With no pause window the play is left directly, and WaitBack then waits for the
                // town.
                UniversalController::Instance()->ExitToMap(false);
                Next(State::WaitBack);
            }
            break;
        case State::WaitQuestion:
            if (auto* box = autoplay::VisibleWindow<MessageBoxViewController>()) {
                Log("leaving " + location_);
                box->OnButtonRightClicked(nullptr);  // "go out"
                Next(State::WaitFail);
            } else if (frames_ > WaitLimit) {
                engine::Debug::LogError("Autoplay: the leave question did not open");
                Next(State::WaitBack);
            }
            break;
        case State::WaitFail:
            if (auto* fail = autoplay::VisibleWindow<HOFailWindowViewController>()) {
                Log("closed the fail window of " + location_);
                fail->Close();
                Next(State::WaitBack);
            } else if (autoplay::InTown() && frames_ > WaitLimit) {
                // A play that ended without a fail window is accepted after 600 frames, which
                // leaves a late window time to appear.
                Next(State::Done);
            }
            break;
        case State::WaitBack:
            if (autoplay::InTown() && !autoplay::VisibleWindow<HOFailWindowViewController>()) Next(State::Done);
            break;
        case State::Done:
            break;
    }
}
