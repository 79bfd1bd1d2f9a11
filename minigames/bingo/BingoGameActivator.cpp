/*
 * Registers the bingo controller with the minigame factory and creates the game once the
 * controller knows this activator.
 */
#include "BingoGameActivator.h"

#include "BingoGame.h"
#include "BingoGameController.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(MiniGames::Bingo::BingoGameActivator, "BingoGameActivator");

namespace MiniGames::Bingo {

namespace {
[[maybe_unused]] const bool bingoGameActivatorRegistered =
    MiniGameControllerFactory::Register(MiniGameType::Bingo, [] { return std::make_shared<BingoGameController>(); });
}  // namespace

BingoGameActivator* BingoGameActivator::Current() {
    auto* controller = BingoGameController::Instance();
    return controller ? controller->Activator() : nullptr;
}

void BingoGameActivator::CreateGame() {
    // Goes first because BingoGame::Build reads its settings and info from this controller;
    // without one, Build uses the defaults and makes its own record.
    if (auto* controller = BingoGameController::Instance()) controller->InitGameActivator(this);
    game = BingoGame::Create(this);
}

}  // namespace MiniGames::Bingo
