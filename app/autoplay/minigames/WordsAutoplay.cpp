/*
 * Plays a words location through injected touches, one small action per frame. Tick first lets
 * run_ decide whether the play is on, waits for the rows to settle, logs newly solved rows,
 * finishes any touch under way, and only then asks Play for the next action. A swap and a drag
 * both span several frames, so their progress lives in members: pickedRow_ with its two tile
 * numbers for a swap, dragStep_ for a drag. Play works on the first unfinished row and returns
 * after one action.
 */
#include "app/autoplay/minigames/WordsAutoplay.h"

#include "app/autoplay/LocationAutoplay.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/ViewController.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/words/Letter.h"
#include "minigames/words/RowLogic.h"
#include "minigames/words/Word.h"
#include "minigames/words/WordsGame.h"
#include "minigames/words/WordsTools.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "scene/SceneLayersManager.h"

using MiniGames::Word::Letter;
using MiniGames::Word::Word;
using MiniGames::Word::WordsGame;

namespace {
// Nothing reads this bool; it exists so that its initialiser registers the factory.
[[maybe_unused]] const bool wordsAutoplayRegistered = LocationAutoplay::Register(
    MiniGameType::Words,
    [](const std::string& location, int seed) { return std::make_unique<WordsAutoplay>(location, seed); });

void WordsAutoplayLog(const std::string& text) { engine::Debug::Log("Autoplay: " + text); }

constexpr int DragSteps = 8;

// A row with a null letter counts as moving, and so does a Completed row, since only Idle and
// Select pass.
bool RowAtRest(const Word& row) {
    if (row.State() != Word::StateType::Idle && row.State() != Word::StateType::Select) return false;
    for (auto* l : row.Letters())
        if (!l || l->state() != Letter::StateType::Idle) return false;
    return true;
}
}  // namespace

WordsAutoplay::WordsAutoplay(std::string location, int seed) : run_(std::move(location), seed) {}

// Null both when no controller exists and when its current game is of another kind, so callers
// test the result.
std::shared_ptr<WordsGame> WordsAutoplay::Game() const {
    return UniversalController::IsExists() ? std::dynamic_pointer_cast<WordsGame>(UniversalController::Instance()->Game)
                                           : nullptr;
}

void WordsAutoplay::Tick() {
    if (run_.Tick() != autoplay::PlayRun::Step::Play) return;
    auto game = Game();
    if (!rowsSeen_) {
        if (game && game->NoWords()) {
            engine::Debug::LogError("Autoplay: the words game has no rows");
            run_.Leave();
        } else if (game && game->Playable() && !game->Words().empty() && RowAtRest(*game->Words().back())) {
            WordsAutoplayLog("rows: " + std::to_string(game->Words().size()));
            rowsSeen_ = true;
        }
        return;
    }
    // Each solved row once, however it was solved (a swap, a drag, a tool, another dictionary word).
    while (game && solved_ < game->WordsCompleted()) {
        ++solved_;
        const int rows = static_cast<int>(game->Words().size());
        WordsAutoplayLog("solved " + std::to_string(solved_) + " of " + std::to_string(rows) + " rows" +
                         (solved_ == rows ? ", the last row" : ""));
    }
    // An open touch is finished before the game's state is looked at, so a drag still gets its
    // Ended when the game stops midway.
    if (Dragging() || finger_.Release()) return;
    if (!game || game->State() != MiniGame::MiniGameState::Active) {
        run_.Ended(game && game->GetScoreLayer() ? static_cast<int>(game->GetScoreLayer()->Score()) : 0);
        return;
    }
    Play(*game);
}

// Leaves at unchanged when it returns false.
bool WordsAutoplay::Screen(engine::Vector3 world, engine::Vector2& at) {
    auto* cam = engine::Camera::main();
    if (!cam) return false;
    const auto p = cam->WorldToScreenPoint(world);
    at = {p.x, p.y};
    return true;
}

bool WordsAutoplay::TapTile(Letter& tile) {
    engine::Vector2 at;
    if (!Screen(tile.transform()->position(), at)) {
        // waitFrames_ is never reset, so this warns on every 300th failed tap of the whole run.
        if (++waitFrames_ % 300 == 0) engine::Debug::LogWarning("Autoplay: no camera shows the words game");
        return false;
    }
    finger_.Press(at);
    return true;
}

bool WordsAutoplay::Dragging() {
    if (dragStep_ < 0) return false;
    ++dragStep_;
    // With a drag from x 100 to x 180, step 1 moves to 110, step 4 to 140 and step 8 to 180; step
    // 9 sends Ended at 180 and frees dragStep_.
    const float t = static_cast<float>(dragStep_) / DragSteps;
    const engine::Vector2 at{dragFrom_.x + (dragTo_.x - dragFrom_.x) * t, dragFrom_.y + (dragTo_.y - dragFrom_.y) * t};
    if (dragStep_ <= DragSteps) {
        engine::Input::InjectTouch(0, at, engine::TouchPhase::Moved);
    } else {
        engine::Input::InjectTouch(0, dragTo_, engine::TouchPhase::Ended);
        dragStep_ = -1;
    }
    return true;
}

// The first tile of the row slides one slot along it.
bool WordsAutoplay::StartDrag(Word& row) {
    auto* tile = row.LetterAt(0);
    if (!tile) return false;
    const auto from = tile->transform()->position();
    const float slot = Word::LetterSize * row.transform()->lossyScale().x;
    // Both ends are worked out before the touch begins. On failure dragged_ stays false, and Play
    // tries again on a later frame.
    if (!Screen(from, dragFrom_) || !Screen({from.x + slot, from.y, from.z}, dragTo_)) return false;
    engine::Input::InjectTouch(0, dragFrom_, engine::TouchPhase::Began);
    dragStep_ = 0;
    dragged_ = true;
    WordsAutoplayLog("dragged " + engine::str::Utf16ToUtf8(std::u16string(1, tile->letter())) + " of row " +
                     std::to_string(row.wordIndex()) + " from slot 0 to slot 1");
    return true;
}

bool WordsAutoplay::PressTool(WordsGame& game) {
    using MiniGames::Word::TwoLettersHint;
    // Returning here leaves toolPressed_ unset, so Play asks again later.
    if (autoplay::HeldTools(game, TwoLettersHint::Path) < 0) return false;
    toolPressed_ = true;  // tried once, held or not
    return autoplay::PressToolButton(game, TwoLettersHint::Path, finger_);
}

void WordsAutoplay::Play(WordsGame& game) {
    if (game.HintManager() && game.HintManager()->IsProcess()) return;
    // The second tap of a swap: the tile holding the letter the picked tile's slot needs.
    if (pickedRow_ >= 0) {
        Word* row = nullptr;
        // The row is looked up anew by its index each frame, so no row or tile pointer is kept
        // between the two taps.
        for (auto* w : game.Words())
            if (w->wordIndex() == pickedRow_) row = w;
        auto* want = row ? row->Tile(wantedTile_) : nullptr;
        auto* picked = row ? row->Tile(pickedTile_) : nullptr;
        // The release that picks the tile may still be on its way.
        if (row && row->State() == Word::StateType::Idle && ++pickWait_ < 10) return;
        if (!row || !want || !picked || row->State() != Word::StateType::Select) {
            pickedRow_ = -1;  // the pick went (a finished row, a tool): start over
            return;
        }
        // A tile still moving, or a tap that fails, keeps the pick, and the second tap is retried
        // next frame.
        if (want->state() != Letter::StateType::Idle || !TapTile(*want)) return;
        ++swaps_;
        WordsAutoplayLog("swapped " + engine::str::Utf16ToUtf8(std::u16string(1, picked->letter())) + " and " +
                         engine::str::Utf16ToUtf8(std::u16string(1, want->letter())) + " in row " +
                         std::to_string(pickedRow_));
        pickedRow_ = -1;
        return;
    }
    for (auto* row : game.Words()) {
        if (row->State() == Word::StateType::Completed) continue;
        if (!RowAtRest(*row)) return;  // its last swap or drag is still moving
        if (!dragged_) {
            StartDrag(*row);
            return;
        }
        // Waits for one finished swap; when no button is pressed, the same frame goes on to the
        // next swap.
        if (!toolPressed_ && swaps_ >= 1 && PressTool(game)) return;
        const auto pair = MiniGames::Word::RowLogic::FindPair(row->word(), row->Slots());
        if (!pair) return;
        auto* first = row->LetterAt(pair->first);
        auto* second = row->LetterAt(pair->second);
        if (!first || !second || !TapTile(*first)) return;
        pickedRow_ = row->wordIndex();
        // Play allows the row nine frames of still being Idle; on the tenth it drops the pick and
        // chooses again.
        pickWait_ = 0;
        // The pair gives slots, for LetterAt; startIndex is what Tile takes when the second tap
        // looks both tiles up.
        pickedTile_ = first->startIndex();
        wantedTile_ = second->startIndex();
        return;
    }
}
