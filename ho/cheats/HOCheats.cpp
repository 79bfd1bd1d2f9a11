/*
 * Offers developer actions that finish the play as won, step a puzzle's background or toggle the
 * collider view, passing the work to UniversalController and CheatHooks.
 */
#include "ho/cheats/HOCheats.h"

#include "ho/cheats/CheatHooks.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"

QM_COMPONENT(HOCheats, "HOCheats");

// Destroys the whole game object, not just this component.
void HOCheats::Start() { engine::GameObject::Destroy(gameObject()); }

void HOCheats::CompleteHO() { UniversalController::Instance()->CloseGameFromWin(); }

void HOCheats::NextBG() {
    if (!CheatHooks::stepPuzzleBackground(1)) engine::Debug::LogWarning("HOCheats: no puzzle is running");
}

void HOCheats::PreviousBG() {
    if (!CheatHooks::stepPuzzleBackground(-1)) engine::Debug::LogWarning("HOCheats: no puzzle is running");
}

void HOCheats::CollidersOnOff() {
    // Flipped first, so the label and the hook both get the new state.
    collidersOn = !collidersOn;
    if (auto* label = collidersLabel.Get(this))
        label->SetText(std::string("Colliders ") + (collidersOn ? "on" : "off"));
    CheatHooks::showColliders(collidersOn);
}

void HOCheats::Describe(engine::Schema<HOCheats>& s) {
    s.Field("collidersLabel", &HOCheats::collidersLabel).Field("collidersOn", &HOCheats::collidersOn);
}
