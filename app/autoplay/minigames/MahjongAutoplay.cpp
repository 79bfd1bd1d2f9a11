#include "app/autoplay/minigames/MahjongAutoplay.h"

#include "app/autoplay/LocationAutoplay.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "gui/tutorial/TutorialMessage.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/mahjong/MahjongGame.h"
#include "minigames/mahjong/MahjongTools.h"
#include "minigames/mahjong/Tile.h"
#include "minigames/mahjong/TileVision.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Time.h"
#include "scene/SceneLayersManager.h"
#include "tutorial/TutorialController.h"
#include "tutorial/minigames/TargetTutorialMahjong.h"

#include <cstdlib>

namespace {
[[maybe_unused]] const bool mahjongAutoplayRegistered = LocationAutoplay::Register(
    MiniGameType::Mahjong,
    [](const std::string& location, int seed) { return std::make_unique<MahjongAutoplay>(location, seed); });

void MahjongAutoplayLog(const std::string& text) { engine::Debug::Log("Autoplay: " + text); }

// Taps of one tile that do not take before the player takes it by hand.
constexpr int MissedTapLimit = 5;
// Taps on blocked tiles for the tutorial, at most.
constexpr int WrongTapLimit = 10;

// The first free pair of equal pictures in board order; the selected tile's partner first.
std::pair<Tile*, Tile*> FreePair(const MahjongGame& game) {
    Tile* a = nullptr;
    Tile* b = nullptr;
    game.GetHintTiles(a, b);
    return {a, b};
}

}  // namespace

MahjongAutoplay::MahjongAutoplay(std::string location, int seed) : location_(std::move(location)), seed_(seed) {}

std::shared_ptr<MahjongGame> MahjongAutoplay::Game() const {
    return UniversalController::IsExists()
               ? std::dynamic_pointer_cast<MahjongGame>(UniversalController::Instance()->Game)
               : nullptr;
}

void MahjongAutoplay::Tick() {
    ++frames_;
    switch (state_) {
        case State::WaitTown:
            if (autoplay::InTown() && !autoplay::ChooseAvatarWhenAsked() && frames_ > 60) {
                Next(State::Starting);
                // A seeded run repeats its faces too: the deal's picture order has a generator of its own.
                if (seed_ != 0) Randomizer::InitOrderState(seed_);
                autoplay::StartLocation(location_, false, seed_,
                                        [this](bool started) { Next(started ? State::WaitBoard : State::Done); });
            }
            break;
        case State::Starting:
            break;
        case State::WaitBoard: {
            auto game = Game();
            if (game && game->Dealt() && game->Playable()) {
                MahjongAutoplayLog("mahjong " + game->StartLayout()->name + ", " +
                                   std::to_string(game->StartLayout()->tiles.size()) + " tiles, seed " +
                                   std::to_string(game->DealSeed()) +
                                   (game->Info() && game->Info()->IsMahjongNightMode ? ", by night" : ", by day") +
                                   autoplay::MixTime());
                looked_ = 0;
                Next(State::Playing);
            } else if (autoplay::InTown() && frames_ > 120) {
                engine::Debug::LogError("Autoplay: the mahjong board was not dealt; back in the town");
                Next(State::Done);
            }
            break;
        }
        case State::Playing: {
            looked_ += engine::Time::unscaledDeltaTime();
            if (looked_ < LookSeconds) break;
            if (finger_.Release()) break;
            auto game = Game();
            if (!game || game->State() != MiniGame::MiniGameState::Active) {
                if (game) LogMatches(*game);
                if (game && game->GetScoreLayer()) score_ = static_cast<int>(game->GetScoreLayer()->Score());
                Next(State::WaitComplete);
                break;
            }
            Play(*game);
            break;
        }
        case State::WaitComplete:
            if (auto* window = complete_.Visible()) {
                MahjongAutoplayLog("won " + location_ + ", score " + std::to_string(score_) + " (" +
                                   std::to_string(matches_) + " pairs)" + autoplay::MixTime());
                window->Close();
                Next(State::WaitBack);
            } else if (autoplay::InTown() && frames_ > 600) {
                Next(State::Done);
            }
            break;
        case State::WaitBack:
            if (autoplay::InTown()) Next(State::Done);
            break;
        case State::Done:
            break;
    }
}

bool MahjongAutoplay::CloseReshuffleMessage() {
    auto* message = autoplay::VisibleWindow<TutorialMessageWindow>();
    if (!message) return false;
    if (message->StringID() == MahjongGame::ReshuffleTextID)
        MahjongAutoplayLog("closed the reshuffle message");
    else
        MahjongAutoplayLog("closed the tutorial message " + message->StringID());
    message->Close();
    return true;
}

// While the blocked-tiles stage is open, a few taps on a blocked tile that nothing covers (so that the tap
// reaches it) after the first match; each opens the stage's message.
bool MahjongAutoplay::TapBlockedTile(MahjongGame& game) {
    if (matches_ < 1 || wrongTaps_ >= WrongTapLimit ||
        TutorialController::IsComplete(TargetTutorialMahjong2::StageName) || !game.GetLayout())
        return false;
    const auto counter = TargetTutorialMahjong2::FetchCounter();
    if (!counter || counter->Num >= TargetTutorialMahjong2::TapsToComplete) return false;
    const auto& tiles = game.GetLayout()->tiles;
    for (const auto& t : tiles) {
        if (!t || t->IsClickable() || !t->Vision()) continue;
        bool covered = false;
        for (const auto& o : tiles)
            covered = covered || (o && o->layer > t->layer && std::abs(o->x - t->x) < 2 && std::abs(o->y - t->y) < 2);
        if (covered || !Tap(*t)) continue;
        ++wrongTaps_;
        MahjongAutoplayLog("tapped a blocked tile (" + std::to_string(wrongTaps_) + ")");
        return true;
    }
    return false;
}

// One line per pair the game counted, the player's own and the bomb's; the crash test waits for the last.
void MahjongAutoplay::LogMatches(const MahjongGame& game) {
    const int counted = game.Info() ? game.Info()->ItemsCount : 0;
    const int pairs = game.StartLayout() ? static_cast<int>(game.StartLayout()->tiles.size() / 2) : 0;
    for (; matches_ < counted; ++matches_)
        MahjongAutoplayLog("matched pair " + std::to_string(matches_ + 1) + " of " + std::to_string(pairs) +
                           (matches_ + 1 == pairs ? ", the last pair" : ""));
}

void MahjongAutoplay::Play(MahjongGame& game) {
    LogMatches(game);
    if (CloseReshuffleMessage()) return;
    // A message that is still opening or closing takes the touches: wait for it.
    if (TutorialMessage::Current()) return;
    if (auto hints = game.HintManager(); hints && hints->IsProcess()) return;  // the tool plays meanwhile
    if (game.InReshuffle()) return;
    if (TapBlockedTile(game)) return;
    if (!bombPressed_ && PressBomb(game)) return;
    auto [a, b] = FreePair(game);
    if (!a || !b) return;  // the board's check after the last removal takes it from here
    // A selected tile with a free partner comes back as b; a selection without one moves to the pair.
    Tile* selected = game.SelectedTile();
    Tile* next = selected == a ? b : a;
    if (next == lastTapped_ && ++sameTaps_ > MissedTapLimit) {
        // The touch did not reach it (a camera still moving): the player takes it by hand.
        engine::Debug::LogWarning("Autoplay: a tap on a mahjong tile did not take; selecting it directly");
        sameTaps_ = 0;
        game.Select(next);
    } else {
        if (next != lastTapped_) sameTaps_ = 0;
        if (!Tap(*next)) return;
    }
    lastTapped_ = next;
}

bool MahjongAutoplay::PressBomb(MahjongGame& game) {
    if (game.IsUnsolvable() != MahjongGame::LayoutStatus::Solvable ||
        !autoplay::PressToolButton(game, BombHint::Path, finger_))
        return false;
    bombPressed_ = true;
    return true;
}

bool MahjongAutoplay::Tap(Tile& tile) {
    auto* view = tile.Vision();
    auto* cam = engine::Camera::main();
    if (!view || !cam) return false;
    const auto p = cam->WorldToScreenPoint(view->transform()->position());
    finger_.Press({p.x, p.y});
    return true;
}
