/*
 * Writes profile numbers as decimal text and reads them back so that malformed entries count as 0
 * instead of throwing, while comparison works on the raw text.
 */
#include "online/storage/MetadataVersion.h"

#include <cstdint>

#include "core/state/QuillmereCGS.h"
#include "player/PlayerInfoModel.h"

QuillmereSyncAlgorithm::MetadataVersion::MetadataVersion(PlayerInfoModel& info) {
    parameters[format] = std::to_string(QuillmereCGS::Version);
    parameters[level] = std::to_string(info.Level());
    parameters[xp] = std::to_string(info.Experience());
    parameters[energy] = std::to_string(info.Energy());
    parameters[coins] = std::to_string(info.Coins());
    parameters[crystals] = std::to_string(info.Crystals());
}

bool QuillmereSyncAlgorithm::MetadataVersion::IsDecimal(const std::string& text) {
    // Eleven characters fit the longest 32-bit value, "-2147483648", and keep std::stoll below its
    // own overflow, so the range test decides the rest: "2147483648" passes the digit test but is
    // refused there.
    if (text.empty() || text.size() > 11) return false;
    const std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos) return false;
    const long long v = std::stoll(text);
    return v >= INT32_MIN && v <= INT32_MAX;
}

int QuillmereSyncAlgorithm::MetadataVersion::GetValue(const std::string& key) const {
    const auto it = parameters.find(key);
    return it != parameters.end() && IsDecimal(it->second) ? std::stoi(it->second) : 0;
}

// One-sided: extra entries in `other` are ignored, an empty map agrees with anything, and "07"
// differs from "7".
bool QuillmereSyncAlgorithm::MetadataVersion::Compare(const Metadata& other) const {
    for (const auto& [k, v] : parameters) {
        const auto it = other.find(k);
        if (it == other.end() || it->second != v) return false;
    }
    return true;
}
