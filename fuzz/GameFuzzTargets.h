#pragma once
// What the game-level fuzz targets do with one input: build scenes and templates from it, take it as the
// preferences file, start the static world from it, load it as the save, read an interface description
// from it, read it as a mahjong layout and deal it. Every input may be refused; none may crash, and a save that loads
// keeps what it holds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/PlayersManager.h"
#include "core/startup/BaseLogicController.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "gui/dynamic/DynamicGUIGenerator.h"
#include "ho/HOStatisticsData.h"
#include "minigames/mahjong/Layout.h"
#include "minigames/mahjong/MahjongDeal.h"
#include "online/web/WebUIItemDescription.h"
#include "online/web/WebUIItemsList.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/engine/resources/Resources.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"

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

// A mahjong layout read, cooked, dealt with a small search budget and written again.
inline void RunLayout(const std::uint8_t* data, std::size_t size) {
    const auto layout = Layout::Read(std::string_view(reinterpret_cast<const char*>(data), size), "Layouts/fuzz");
    if (!layout) return;
    layout->Cook();
    Layout board(*layout);
    MahjongDeal(board, 5000).DealAtStart(layout.get());
    if (layout->Write().empty()) std::abort();
}

inline void RunStaticWorld(const std::uint8_t* data, std::size_t size) {
    engine::Paths::SetResourcesPath(ScratchDir());
    engine::files::WriteAtomic(ScratchDir() + "/CGS/StaticWorldData.json",
                               std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    CurrentGameState state;
    try {
        state.LoadStaticData();
        // The start has read every group already; reading them again finds nothing new.
        if (const auto root = state.StaticDataRoot()) root->ReadAllKept();
    } catch (const GameStateLoadError&) {
        // Refused with a logged error: what the start does with a broken file.
    }
}

// What a save holds of the player's progress, as the town start reads it; `ok` false when the start could
// not make its models.
struct SaveProgress {
    bool ok = false;
    int coins = 0, experience = 0, completions = 0;
    std::size_t items = 0;
};

inline SaveProgress ProgressOf(CurrentGameState& state) {
    SaveProgress p;
    if (!PlayersManager::CheckRequiredModels(state).empty()) return p;
    PlayersManager::ApplyRangeChecks(state);
    const auto info = state.GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
    if (!info) return p;
    // The level-ups the start would open (one window each) end within the level table.
    const auto& passed = info->LevelsArePassed();
    const long long from = passed.empty() ? 1 : static_cast<long long>(passed.back()) + 1;
    const int last = info->Settings() ? info->Settings()->MaxLevel() : 100;
    if (info->Level() > last || info->Level() - from > last || from > last + 1LL) {
        std::fprintf(stderr, "a loaded save opens level-ups past the table: %lld to %d (the table ends at %d)\n", from,
                     info->Level(), last);
        std::abort();
    }
    p.coins = info->Coins();
    p.experience = info->Experience();
    if (const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path)) p.items = inventory->ItemsCount();
    if (const auto storage = state.GenericDataStorage())
        if (const auto stats = storage->GetData<HOStatisticsData>(HOStatisticsData::DataTypeName))
            p.completions = stats->GetTotalHOCompletionCount();
    p.ok = true;
    return p;
}

// Loads the file as the start-up does (the game state, the checks the load applies, then the models of the
// town start: profile, inventory, statistics); a save it takes must save and load again holding the same
// progress. Empty `ok` when the file is refused.
inline SaveProgress LoadSaveFile(const std::string& path, const std::string& resave) {
    SaveProgress first;
    {
        auto state = std::make_shared<QuillmereCGS>();
        try {
            if (state->LoadFromFile(path, false)) {
                BaseGameController::Create();
                first = ProgressOf(*state);
                if (first.ok && !state->SaveToFile(resave)) first.ok = false;
            }
        } catch (const GameStateLoadError&) {
        } catch (const engine::serial::SerialError&) {
            // Refused: the start tries the backups instead.
        }
        CurrentGameState::WaitForAsyncSaves();
    }
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    BaseGameController::Dispose();
    SimpleModelLinkCache::Dispose();
    return first;
}

inline void RunSave(const std::uint8_t* data, std::size_t size) {
    engine::Paths::SetPersistentDataPath(ScratchDir() + "/data");
    const std::string path = ScratchDir() + "/data/Saves/game.sav";
    const std::string again = ScratchDir() + "/data/Saves/again.sav";
    engine::files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    const SaveProgress loaded = LoadSaveFile(path, again);
    if (!loaded.ok) return;
    const SaveProgress reloaded = LoadSaveFile(again, path + ".unused");
    if (!reloaded.ok || reloaded.coins != loaded.coins || reloaded.experience != loaded.experience ||
        reloaded.completions != loaded.completions || reloaded.items != loaded.items) {
        std::fprintf(stderr,
                     "a loaded save lost progress in its own save: coins %d -> %d, experience %d -> %d, "
                     "completions %d -> %d, items %zu -> %zu\n",
                     loaded.coins, reloaded.coins, loaded.experience, reloaded.experience, loaded.completions,
                     reloaded.completions, loaded.items, reloaded.items);
        std::abort();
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

// A web item's description from the network (JSON) and from the cache (BSON), and a list file.
inline void RunWebItem(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto description = WebUIItemDescription::FromJson(text, "fuzz"))
        if (description->GUIDescription) description->GUIDescription->IsReady();
    WebUIItemDescription::FromBson(engine::Bytes(text), "fuzz");
    WebUIItemsList::SplitList(text);
}

}  // namespace game_fuzz
