#pragma once
// Developer timing and memory reports. A Profiling made (or begun) notes the real time; EndProfile logs
// "<info> Time: <seconds>". The reports list the loaded textures, materials, sound clips or scene objects,
// and a later report tells which of the listed ones were unloaded; nothing in the game calls them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AtlasSpriteCollectionData;
}

class Profiling {
public:
    struct T {
        std::string name;
        int id = 0;  // instance id
    };

    float t = 0;  // seconds: the start, or the elapsed time after EndProfile
    static inline std::vector<T> texs, mats, sounds, objs;

    Profiling() : t(Now()) {}
    void BeginProfile() { t = Now(); }
    // t becomes now minus t, and the line is logged.
    void EndProfile(const std::string& logInfo);
    // Seconds of real time since the process started; any thread.
    static float Now();

    static void TakeSnapshot() {}
    static void DiffSnapshot() {}

    static void LogTextures();
    static void LogTexturesDifference();
    static void LogMaterials();
    static void LogMaterialsDifference();
    static void LogSounds();
    static void LogSoundsDifference();
    static void LogGOs();
    static void LogGOsDifference();
    static void LogLoadedTextures();

    // The sprite collections whose textures and materials count as loaded, in order: every collection in
    // memory unless a test sets another list.
    static std::function<std::vector<std::shared_ptr<engine::AtlasSpriteCollectionData>>()>& Collections();
};
