/*
 * Keeps the sector and location for the launch; a null location leaves only "<sector>." as the
 * label.
 */
#include "ho/cheats/LocationsListItem.h"

QM_COMPONENT(LocationsListItem, "LocationsListItem");

void LocationsListItem::Init(const CheatHooks::Sector& s, std::shared_ptr<LocationModel> l) {
    sector = s;
    location = std::move(l);
    Show(sector.Name + "." + (location ? location->Name() : std::string()));
}
