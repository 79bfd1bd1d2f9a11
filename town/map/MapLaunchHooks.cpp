// The launcher's questions about the map: which sector shows a location, and where its object stands, so that
// the drops of a play's end start at the sector.
#include "ho/launch/LaunchHooks.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/map/SectorModel.h"

namespace {
[[maybe_unused]] const bool mapLaunchHooksInstalled = [] {
    LaunchHooks::findSector = [](const std::string& locationPath) -> std::optional<LocationSector> {
        const auto sector = MapController::FindSectorModelContainingLocation(locationPath);
        if (!sector) return std::nullopt;
        return LocationSector{sector->Name(), sector->GetFullPath()};
    };
    LaunchHooks::sectorPosition = [](const std::string& locationPath) -> std::optional<engine::Vector3> {
        auto* sector = MapController::FindMapSectorContainingLocation(locationPath);
        if (!sector) return std::nullopt;
        return sector->transform()->position();
    };
    return true;
}();
}  // namespace
