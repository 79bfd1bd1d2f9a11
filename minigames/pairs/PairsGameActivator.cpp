/*
 * Connects the scene to the mini-game frame: it registers how the pairs controller is made, gives
 * itself to the running controller and holds the play it creates.
 */
#include "PairsGameActivator.h"

#include "PairsGame.h"
#include "PairsGameController.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(MiniGames::Pairs::PairsGameActivator, "PairsGameActivator");

namespace MiniGames::Pairs {

namespace {
// The variable exists for its initialiser, which registers the controller during static
// initialisation.
[[maybe_unused]] const bool pairsGameActivatorRegistered =
    MiniGameControllerFactory::Register(MiniGameType::Pairs, [] { return std::make_shared<PairsGameController>(); });
}  // namespace

PairsGameActivator* PairsGameActivator::Current() {
    auto* controller = PairsGameController::Instance();
    return controller ? controller->Activator() : nullptr;
}

// The controller learns of the activator first, because PairsGame::Current finds the play through
// it.
void PairsGameActivator::CreateGame() {
    if (auto* controller = PairsGameController::Instance()) controller->InitGameActivator(this);
    game = PairsGame::Create(this);
}

}  // namespace MiniGames::Pairs

void MiniGames::Pairs::PairsGameActivator::Describe(engine::Schema<PairsGameActivator>& s) {
    s.Field("MinX", &PairsGameActivator::MinX)
        .Field("MaxX", &PairsGameActivator::MaxX)
        .Field("MinY", &PairsGameActivator::MinY)
        .Field("MaxY", &PairsGameActivator::MaxY)
        .Field("BackgroundInputSink", &PairsGameActivator::BackgroundInputSink);
}
