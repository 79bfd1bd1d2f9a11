// What the host checks of the paths it was given before the game starts: each answers why a path cannot
// serve, empty when it can, so that a run that cannot keep its output fails at once and names the path.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace hostcheck {

// The data folder, made with its parents when missing, and a file can be written in it.
inline std::string DataFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot be created: " + ec.message();
    if (!fs::is_directory(dir, ec)) return "is not a folder";
    const std::string probe = dir + "/.quillmere-write-check";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return std::string("cannot be written to: ") + std::strerror(errno);
    std::fclose(f);
    fs::remove(probe, ec);
    return {};
}

// A file to be written later: its folder must exist, and the path must not be a folder.
inline std::string OutputFile(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "is a folder";
    const fs::path parent = fs::path(file).parent_path();
    if (parent.empty()) return {};
    if (!fs::exists(parent, ec)) return "cannot be written: no folder " + parent.string();
    if (!fs::is_directory(parent, ec)) return "cannot be written: " + parent.string() + " is not a folder";
    return {};
}

// A folder to read from.
inline std::string InputFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return "no such folder";
    if (!fs::is_directory(dir, ec)) return "is not a folder";
    return {};
}

}  // namespace hostcheck
