// The town's answers to the item-source guide of the quest pads: the map's searches and shows, and the
// monster-absence box; and the diary's search for a chapter's picture location.
#include "platform/base/Log.h"
#include "quests/diary/DiaryHooks.h"
#include "quests/ui/ItemGuideHooks.h"
#include "town/map/MapController.h"
#include "town/npc/NPCAbsenceMessageBox.h"

namespace {
// The shows need the map's controller; the searches read only the world.
MapController* Map() { return MapController::IsExist() ? MapController::Instance() : nullptr; }

[[maybe_unused]] const bool mapItemGuideInstalled = [] {
    DiaryHooks::locationsWithItem = [](const std::string& item) {
        return MapController::FindLocationsContainingItem(item, true, true);
    };
    ItemGuideHooks::mapHasLocationWithItem = [](const std::string& item) {
        return MapController::FindLocationContainingItem(item) != nullptr;
    };
    ItemGuideHooks::showRandomLocationWithItem = [](const std::string& item) {
        auto* map = Map();
        return map && map->ShowLocationWithItem(item, true);
    };
    ItemGuideHooks::livingMonsterHoldsItem = [](const std::string& item) {
        return MapController::FindExistingNPCContainingItem(item) != nullptr;
    };
    ItemGuideHooks::showMonsterWithItem = [](const std::string& item) {
        auto* map = Map();
        return map && map->ShowNPCWithItem(item);
    };
    ItemGuideHooks::showMonsterAbsence = [](const std::string& item, ViewController* window) {
        MapController::StatePtr state;
        const auto kind = MapController::FindAnyNPCContainingItem(item, state);
        if (!kind) return false;
        NPCAbsenceMessageBox::ShowMessageBox(kind, window);
        return true;
    };
    ItemGuideHooks::showLocation = [](const std::string& path) {
        auto* map = Map();
        return map && map->ShowLocation(path);
    };
    return true;
}();
}  // namespace
