#pragma once
// Relocks the airship station after every completed play there: the token keys it then needs follow the
// mastery stars the player has reached on it. One locker is among the game controller's observers.
#include <string>

#include "player/IObserver.h"

class AirshipStationLocker : public IObserver {
public:
    static inline const std::string LocationPath = "Locations.AirshipStation";
    static inline const std::string LockItemName = "Items.Keys.Token";

    // True only when it relocked the station (a completed play of it).
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    // The tokens that relock the station at `stars`; 1 without the settings node or a row for them.
    static int TokensFor(int stars);
};
