#include "TownStart.h"

#include "GameController.h"
#include "PlayerController.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"

void TownStart::Start() {
    SceneBehaviourEx::Start();
    GameController::Instance()->Init();
    try {
        PlayerController::Instance()->Init();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The player could not start: ") + e.what());
    }
}

QM_COMPONENT(TownStart, "TownStart");
