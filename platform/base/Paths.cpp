/*
 * Keeps two process-wide folder paths in function-local statics, each filled with a default on
 * first use and replaced by its setter. The getters return references to them, so a kept reference
 * shows later changes.
 */
#include "Paths.h"

#include <cstdlib>

namespace engine {
namespace {
std::string DefaultDataPath() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quillmere";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quillmere";
    return "quillmere-data";
}
std::string& DataPath() {
    static std::string p = DefaultDataPath();
    return p;
}
std::string& ResPath() {
#ifdef QM_RESOURCES_DIR
    static std::string p = QM_RESOURCES_DIR;
#else
    static std::string p = "resources";
#endif
    return p;
}
// Stops at one character, so / stays the root while /data// becomes /data.
std::string StripSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}
}  // namespace

const std::string& Paths::PersistentDataPath() { return DataPath(); }
void Paths::SetPersistentDataPath(std::string path) { DataPath() = StripSlash(std::move(path)); }
const std::string& Paths::ResourcesPath() { return ResPath(); }
void Paths::SetResourcesPath(std::string path) { ResPath() = StripSlash(std::move(path)); }

}  // namespace engine
