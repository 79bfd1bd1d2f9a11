// The developer window lists the town's sectors with their locations.
#include "ho/cheats/CheatHooks.h"
#include "town/map/SectorModel.h"

namespace {
[[maybe_unused]] const bool townCheatHooksInstalled = [] {
    CheatHooks::mapSectors = [] {
        std::vector<CheatHooks::Sector> out;
        for (const auto& sector : SectorModel::All())
            out.push_back({sector->Name(), sector->GetFullPath(), sector->Locations});
        return out;
    };
    return true;
}();
}  // namespace
