#pragma once
// The airship station's settings, the static node "Settings.AirshipStationSettings": how many token keys
// relock the station after a play, by the mastery stars reached there.
#include <string>
#include <vector>

#include "core/state/DataNode.h"

class AirshipStationModel : public DataNode {
public:
    static inline const std::string Path = "Settings.AirshipStationSettings";

    struct Alias {
        int Stars = 0;
        int Tokens = 1;
        static void Describe(engine::Schema<Alias>& s);
    };
    std::vector<Alias> starsTokensAliases;

    // The first row for `stars`; a default row (one token) when the table has none.
    Alias GetAlias(int stars) const;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    static void Describe(engine::Schema<AirshipStationModel>& s);
};
