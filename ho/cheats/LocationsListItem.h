#pragma once
// One location entry of the developer window, labelled "<sector>.<location>".
#include <memory>

#include "ho/LocationModel.h"
#include "ho/cheats/CheatHooks.h"
#include "ho/cheats/CheatListPick.h"

class LocationsListItem : public CheatListEntry<LocationsListItem> {
public:
    CheatHooks::Sector sector;
    std::shared_ptr<LocationModel> location;

    void Init(const CheatHooks::Sector& sector, std::shared_ptr<LocationModel> location);
};
