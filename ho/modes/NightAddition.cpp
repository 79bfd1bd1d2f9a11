/*
 * Builds the night's tool through the installed maker, starts it and joins the running play's
 * additions; without a maker the error is logged and the addition still joins.
 */
#include "NightAddition.h"

#include "ho/game/BaseGame.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHint.h"
#include "platform/base/Log.h"

NightAddition::FlashLightMaker& NightAddition::MakeFlashLight() {
    // Made on first use: the installer may run before this file's statics.
    static FlashLightMaker maker;
    return maker;
}

NightAddition::NightAddition() = default;
NightAddition::~NightAddition() = default;

void NightAddition::MakeAddition() {
    hint = MakeFlashLight() ? MakeFlashLight()() : nullptr;
    if (hint)
        hint->StartHint(nullptr);
    else
        engine::Debug::LogError("Night play without a flashlight: no maker installed; the scene stays lit");
    // shared_from_this needs this addition to be held by a shared_ptr already.
    if (auto game = UniversalController::Instance()->Game) game->GameAdditions.push_back(shared_from_this());
}

void NightAddition::DestroyAddition() {
    if (hint) hint->FinishHint();
}
