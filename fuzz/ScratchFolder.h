#pragma once
// A folder of the process's own under the system's temporary folder, made on first use and kept for the
// run: the readers that take files (bundles, atlas pages) read the fuzz input from there.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzz_scratch {

inline const std::string& Folder() {
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("qm_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

}  // namespace fuzz_scratch
