// The developer window resolves the tutorials.
#include "ho/cheats/CheatHooks.h"
#include "tutorial/TutorialController.h"

namespace {
// Runs at static initialisation, so linking this file in is enough to fill both hooks; the flag
// only carries the initialiser.
[[maybe_unused]] const bool tutorialCheatHooksInstalled = [] {
    CheatHooks::allTutorialsComplete = [] { return TutorialController::IsAllComplete(); };
    CheatHooks::resolveAllTutorials = [] { TutorialController::ResolveAll(); };
    return true;
}();
}  // namespace
