#include "TownStart.h"

#include "GameController.h"
#include "PlayerController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/drops/DropController.h"

void TownStart::Start() {
    SceneBehaviourEx::Start();
    GameController::Instance()->Init();
    try {
        PlayerController::Instance()->Init();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The player could not start: ") + e.what());
        return;
    }
    // Pending drops land in the town; the interface's start-up sequence takes this over when it comes.
    auto* drops = DropController::Instance();
    drops->Init(gameObject());
    drops->ShowDropsWithInit();
}

QM_COMPONENT(TownStart, "TownStart");
