#pragma once
// What the game-level fuzz targets do with one input: build scenes and templates from it, take it as the
// preferences file, start the static world from it, read an interface description from it. Every input
// may be refused; none may crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/CurrentGameState.h"
#include "gui/dynamic/DynamicGUIGenerator.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/engine/resources/Resources.h"

namespace game_fuzz {

// A scratch folder for the files the targets write, made once per process.
inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        const auto p = std::filesystem::temp_directory_path() / ("qm-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p / "CGS");
        return p.string();
    }();
    return dir;
}

inline void RunScene(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ObjectDesc> objects;
    std::string error;
    if (engine::Resources::ReadScene(text, objects, error))
        for (const auto& d : objects) engine::Resources::Build(d, "fuzz scene", error);
    if (auto tpl = engine::Resources::ParseTemplate(std::string(text), "fuzz template"))
        engine::Resources::Build(tpl->root, tpl->path, error);
}

inline void RunPrefs(const std::uint8_t* data, std::size_t size) {
    engine::Paths::SetPersistentDataPath(ScratchDir());
    engine::files::WriteAtomic(engine::PlayerPrefs::FilePath(),
                               std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::GetInt("FirstSession", 1);
    engine::PlayerPrefs::SetInt("FirstSession", 0);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::GetString("name");
    // Corrupt copies set aside would pile up over a run; the target only needs the newest.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ScratchDir(), ec))
        if (e.path().filename().string().starts_with("prefs.json.corrupt-")) std::filesystem::remove(e.path(), ec);
}

inline void RunStaticWorld(const std::uint8_t* data, std::size_t size) {
    engine::Paths::SetResourcesPath(ScratchDir());
    engine::files::WriteAtomic(ScratchDir() + "/CGS/StaticWorldData.json",
                               std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    CurrentGameState state;
    try {
        state.LoadStaticData();
    } catch (const GameStateLoadError&) {
        // Refused with a logged error: what the start does with a broken file.
    }
}

// An interface description from outside: read, checked, and its picture paths resolved against a cache.
inline void RunDynamicGUI(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto description = DynamicGUIGenerator::Read(text, "fuzz")) {
        description->SetCachePath(ScratchDir() + "/cache/");
        description->SetLocationPath("http://127.0.0.1:9/");
        description->IsCacheAvailable();
        description->IsReady();
    }
}

}  // namespace game_fuzz
