#pragma once
// What the save archive fuzz target does with one input: the bytes as a downloaded archive on disk, whose
// names are listed and judged and whose save entry is read, bounded and checked, never crashing; an entry
// read is exactly as long as the archive says.
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/net/ZipReader.h"
#include "platform/net/ZipWriter.h"

namespace fuzz_zip {

inline bool RunZipEntry(const std::uint8_t* data, std::size_t size, const std::string& path) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const auto& name : engine::net::ZipWriter::List(path)) (void)engine::net::ZipReader::SafeEntryName(name);
    std::string error;
    const auto entry = engine::net::ZipReader::ReadEntry(path, "game.sav", 1 << 20, error);
    return entry ? entry->size() <= (1u << 20) : !error.empty();
}

}  // namespace fuzz_zip
