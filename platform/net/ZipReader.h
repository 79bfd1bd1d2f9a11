#pragma once
// Reads zip archives from disk (libzip): one entry by its exact name, checked against its CRC, bounded in size.
#include <cstdint>
#include <optional>
#include <string>

namespace engine::net {

class ZipReader {
public:
    // The bytes of the entry named exactly `name`; nullopt with `error` when the archive cannot be read, holds
    // no such entry, the entry is larger than `maxBytes` or its data does not match its CRC.
    static std::optional<std::string> ReadEntry(const std::string& zipPath, const std::string& name,
                                                std::int64_t maxBytes, std::string& error);
    // Whether a name inside an archive stays within the folder it would be extracted to: relative, no ".."
    // part, no backslash, no drive letter, not empty.
    static bool SafeEntryName(const std::string& name);
};

}  // namespace engine::net
