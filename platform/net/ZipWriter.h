#pragma once
// Writes a zip archive of files from disk (deflated), each under the name it is given inside the archive.
#include <string>
#include <vector>

namespace engine::net {

struct ZipEntry {
    std::string nameInArchive;  // "output.log" puts the file at the archive's root
    std::string sourcePath;
};

class ZipWriter {
public:
    // Replaces an archive already at `zipPath`. False with `error` set when a source cannot be read or the
    // archive cannot be written; no partial archive is left then.
    static bool Write(const std::string& zipPath, const std::vector<ZipEntry>& entries, std::string& error);
    // The names inside an archive, in order; empty when it cannot be read.
    static std::vector<std::string> List(const std::string& zipPath);
};

}  // namespace engine::net
