#include "NightAddition.h"

#include "ho/game/BaseGame.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOFlashLightHint.h"

NightAddition::NightAddition() = default;
NightAddition::~NightAddition() = default;

void NightAddition::MakeAddition() {
    hint = std::make_unique<HOFlashLightHint>();
    hint->StartHint(nullptr);
    if (auto game = UniversalController::Instance()->Game) game->GameAdditions.push_back(shared_from_this());
}

void NightAddition::DestroyAddition() {
    if (hint) hint->FinishHint();
}
