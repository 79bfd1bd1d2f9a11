#include "SquirrelQuestController.h"

#include "ho/LocationHooks.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    LocationHooks::squirrelQuestActive = [] { return SquirrelQuestController::Instance()->QuestActive(); };
    return true;
}();
}  // namespace
