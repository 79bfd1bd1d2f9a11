#pragma once
#include <string>

namespace engine {

// Folders the application reads and writes. The host sets them before the first scene loads.
class Paths {
public:
    // The persistent data folder (saves, log, preferences, bundles), without a trailing separator.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Root of the shipped resources.
    static const std::string& ResourcesPath();
    static void SetResourcesPath(std::string path);
};

}  // namespace engine
