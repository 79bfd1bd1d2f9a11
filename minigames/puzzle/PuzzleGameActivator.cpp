/*
 * Connects the puzzle to the minigame frame: a static initialiser registers the factory for its
 * controller, and the scene's activator later passes itself to the running controller and builds
 * the game.
 */
#include "PuzzleGameActivator.h"

#include "PuzzleGame.h"
#include "PuzzleGameController.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(MiniGames::Puzzle::PuzzleGameActivator, "PuzzleGameActivator");

namespace MiniGames::Puzzle {

namespace {
// Nothing reads this constant; its initialiser is there to register the factory, hence
// maybe_unused.
[[maybe_unused]] const bool puzzleGameActivatorRegistered =
    MiniGameControllerFactory::Register(MiniGameType::Puzzle, [] { return std::make_shared<PuzzleGameController>(); });
}  // namespace

PuzzleGameActivator* PuzzleGameActivator::Current() {
    auto* controller = PuzzleGameController::Instance();
    return controller ? controller->Activator() : nullptr;
}

void PuzzleGameActivator::CreateGame() {
    // The handover comes before Create, so the controller has been given the activator by the time
    // the game is built. Without a controller the game is still made.
    if (auto* controller = PuzzleGameController::Instance()) controller->InitGameActivator(this);
    game = PuzzleGame::Create(this);
}

}  // namespace MiniGames::Puzzle

void MiniGames::Puzzle::PuzzleGameActivator::Describe(engine::Schema<PuzzleGameActivator>& s) {
    s.Field("puzzleElementTemplate", &PuzzleGameActivator::puzzleElementTemplate)
        .Field("SepiaColor", &PuzzleGameActivator::SepiaColor)
        .Field("Saturate", &PuzzleGameActivator::Saturate)
        .Field("Loading", &PuzzleGameActivator::Loading)
        .Field("ExitButton", &PuzzleGameActivator::ExitButton);
}
