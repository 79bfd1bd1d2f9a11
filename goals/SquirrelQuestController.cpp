/*
 * Switches the quest's active flag and raises the matching event after the change, so a listener
 * that asks QuestActive already sees the new state.
 */
#include "SquirrelQuestController.h"

#include "ho/LocationHooks.h"

void SquirrelQuestController::Start() {
    if (active_) return;
    active_ = true;
    OnQuestStarted.Raise();
}

void SquirrelQuestController::End() {
    if (!active_) return;
    active_ = false;
    OnQuestEnded.Raise();
}

namespace {
[[maybe_unused]] const bool squirrelQuestControllerInstalled = [] {
    LocationHooks::squirrelQuestActive = [] { return SquirrelQuestController::Instance()->QuestActive(); };
    return true;
}();
}  // namespace
