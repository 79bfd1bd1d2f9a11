#pragma once
// The town's townsfolk and monster tuning, the static node "Settings.NPCGeneratorSettings": how many walkers of
// each look the map shows, the living-monster cap and the monster level rows.
#include <string>
#include <vector>

#include "core/state/DataNode.h"

class NPCGeneratorSettingsModel : public DataNode {
public:
    static inline const std::string Path = "Settings.NPCGeneratorSettings";

    struct MonsterLevel {
        int KillsCount = 0;  // total kills of that monster from which the row holds
        float EnergyCoeff = 1;
        int WeaponsCoeff = 1;
        float ExpCoeff = 1;
        float CoinsCoeff = 1;
        static void Describe(engine::Schema<MonsterLevel>& s);
    };

    int RandomMonstersCount = 0;
    int MaxMonstersCount = 0;
    float RandomRespawnDelay = 10;  // seconds
    int Man01Count = 0, Man02Count = 0, Woman01Count = 0, Woman02Count = 0;
    std::vector<MonsterLevel> MonstersLevels;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    // The walkers' looks: "Man01" Man01Count times, then "Man02", "Woman01" and "Woman02" likewise.
    std::vector<std::string> GetCitizens() const {
        std::vector<std::string> out;
        for (const auto& [look, count] : {std::pair{"Man01", Man01Count}, std::pair{"Man02", Man02Count},
                                          std::pair{"Woman01", Woman01Count}, std::pair{"Woman02", Woman02Count}})
            for (int i = 0; i < count; ++i) out.emplace_back(look);
        return out;
    }

    static void Describe(engine::Schema<NPCGeneratorSettingsModel>& s);
};
