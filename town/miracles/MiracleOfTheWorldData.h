#pragma once
// The per-player record of a built miracle, attached to its node; it exists only once the miracle was built.
#include <string>

#include "platform/serial/Serial.h"

class MiracleOfTheWorldData {
public:
    static inline const std::string DataTypeName = "MiracleOfTheWorldData";
    int CurrentLevel = 0;      // index into UpgradeLevels; readers cut it to the last index
    bool RewardReady = false;  // a finished production run waits to be collected

    static void Describe(engine::Schema<MiracleOfTheWorldData>& s);
};
