#pragma once
// The version of a save as the blob store keeps it beside the archive: six decimal texts taken from the
// player's profile. Two versions agree when every entry of one is in the other with the same text.
#include <map>
#include <optional>
#include <string>

#include "core/save/QuillmereSyncAlgorithm.h"

class PlayerInfoModel;

class QuillmereSyncAlgorithm::MetadataVersion {
public:
    static inline const std::string format = "format";
    static inline const std::string level = "level";
    static inline const std::string xp = "xp";
    static inline const std::string energy = "energy";
    static inline const std::string coins = "coins";
    static inline const std::string crystals = "crystals";

    MetadataVersion() = default;
    // The six entries of a profile; the format is the game state's (5).
    explicit MetadataVersion(PlayerInfoModel& info);
    // The map itself; nullopt gives an empty map.
    explicit MetadataVersion(std::optional<Metadata> map) : parameters(map.value_or(Metadata{})) {}

    bool HasFormat() const { return parameters.count(format) > 0; }
    bool HasLevel() const { return parameters.count(level) > 0; }
    bool HasXP() const { return parameters.count(xp) > 0; }
    bool HasEnergy() const { return parameters.count(energy) > 0; }
    bool HasCoins() const { return parameters.count(coins) > 0; }
    bool HasCrystals() const { return parameters.count(crystals) > 0; }
    // The entry as a decimal integer; 0 when missing or not one.
    int GetValue(const std::string& key) const;
    // Whether the entry, when present, is a decimal integer of 32 bits.
    static bool IsDecimal(const std::string& text);
    Metadata GetParameters() const { return parameters; }
    // True when every entry of this map is in `other` with an identical text.
    bool Compare(const Metadata& other) const;

    Metadata parameters;
};
