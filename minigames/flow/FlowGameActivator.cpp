/*
 * Plugs the flow game into the minigame frame: it registers a controller maker for its kind and,
 * when asked for a game, hands itself to the controller and creates the FlowGame.
 */
#include "FlowGameActivator.h"

#include "FlowGame.h"
#include "FlowGameController.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(MiniGames::Flow::FlowGameActivator, "FlowGameActivator");

namespace MiniGames::Flow {

namespace {
// The constant exists for its initialiser, which does the registration.
[[maybe_unused]] const bool flowGameActivatorRegistered =
    MiniGameControllerFactory::Register(MiniGameType::Flow, [] { return std::make_shared<FlowGameController>(); });
}  // namespace

FlowGameActivator* FlowGameActivator::Current() {
    auto* controller = FlowGameController::Instance();
    return controller ? controller->Activator() : nullptr;
}

void FlowGameActivator::CreateGame() {
    // The controller learns of the activator first, as Build then asks it for settings and info.
    if (auto* controller = FlowGameController::Instance()) controller->InitGameActivator(this);
    game = FlowGame::Create(this);
}

}  // namespace MiniGames::Flow

void MiniGames::Flow::FlowGameActivator::Describe(engine::Schema<FlowGameActivator>& s) {
    s.Field("CellTemplate", &FlowGameActivator::CellTemplate)
        .Field("Colors", &FlowGameActivator::Colors)
        .Field("ShowPathes", &FlowGameActivator::ShowPathes);
}
