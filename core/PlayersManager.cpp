#include "PlayersManager.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "CurrentGameState.h"
#include "Extensions.h"
#include "InstancesManager.h"
#include "Settings.h"
#include "SyncAlgorithm.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/services/Analytics.h"

namespace {

const char* kTemporaryMark = ".tmp";

// The copy operations: run only when the source exists, log the outcome, never throw. Each copy is a file
// of its own (a damaged "game.sav" never damages its backups) and replaces its target by rename.
// `durable` flushes the copy to disk before the rename.
void CopyLogged(const std::string& from, const std::string& to, bool durable, const std::string& success,
                const std::string& failurePrefix) {
    if (!engine::files::Exists(from)) return;
    std::string error;
    bool ok = false;
    try {
        if (auto bytes = engine::files::ReadAll(from)) ok = engine::files::WriteAtomic(to, *bytes, &error, durable);
        else error = "cannot read " + from;
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (ok) engine::Debug::Log(success);
    else engine::Debug::LogError(failurePrefix + error);
}

}  // namespace

PlayersManager::PlayersManager() { Init(); }

PlayersManager::~PlayersManager() = default;

bool PlayersManager::Init() {
    saveData.reset();
    const std::string dir = SaveDirectory();
    if (!engine::files::IsDirectory(dir)) {
        std::string error;
        if (!engine::files::CreateDirectories(dir, &error))
            engine::Debug::LogError("Failed to create the save folder " + dir + ": " + error);
    }
    return true;
}

std::string PlayersManager::SaveDirectory() { return engine::Paths::PersistentDataPath() + "/" + saveFolder + "/"; }

std::shared_ptr<CurrentGameState> PlayersManager::NewGameState() {
    if (auto* settings = InstancesManager::Settings())
        if (auto cgs = settings->GetCGS()) return cgs;
    return std::make_shared<CurrentGameState>();
}

// ---- loading

bool PlayersManager::Load(bool noSync) {
    // An asynchronous save still being written would race the reads and restores below.
    CurrentGameState::WaitForAsyncSaves();
    bool result = true;
    const std::string savePath = SavePath();
    RemoveStaleTemporaries();
    const std::string backup = SaveBackupPath();
    const std::string intermediate = IntermediateSaveBackupPath();
    const bool hasBackup = HasSaves(backup);
    const bool hasIntermediate = HasSaves(intermediate);
    const bool hasSave = HasSaves(savePath);
    bool loaded = false;
    if (hasSave) {
        loaded = Load(savePath);
        if (loaded) MakeBackup();
        InstancesManager::UnloadResources();
    } else if (hasBackup || hasIntermediate) {
        // A lost "game.sav" beside its backups: the progress they hold is not thrown away for a new game.
        engine::Debug::LogError("The save " + savePath + " is missing; trying its backups");
    }
    if (!loaded && (hasSave || hasBackup || hasIntermediate)) {
        std::vector<std::string> order;
        if (hasBackup && hasIntermediate) {
            const bool backupNewer = engine::files::LastWriteMs(backup) > engine::files::LastWriteMs(intermediate);
            order = backupNewer ? std::vector{backup, intermediate} : std::vector{intermediate, backup};
        } else if (hasIntermediate) {
            order = {intermediate};
        } else if (hasBackup) {
            order = {backup};
        }
        bool restored = false;
        for (const auto& path : order) {
            if (LoadBackup(path)) {
                restored = true;
                break;
            }
        }
        if (!restored && hasSave) {
            const std::string text = HasPrecompiledSave();
            result = !text.empty() && LoadPrecompiled(text);
        }
    }
    if (!saveData) {
        try {
            Reset();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Failed to start a new game: ") + e.what());
            saveData.reset();
            result = false;
        }
    }
    if (!noSync) Sync();
    return result;
}

bool PlayersManager::Load(const std::string& path) {
    if (!saveData) saveData = NewGameState();
    try {
        if (saveData->LoadFromFile(path, false)) return true;
        engine::Debug::LogError("Failed to load save from: " + path + ", nothing could be read");
    } catch (const std::exception& e) {
        engine::Debug::LogError("Failed to load save from: " + path + ", " + e.what());
    }
    saveData.reset();
    return false;
}

bool PlayersManager::LoadBackup(const std::string& path) {
    if (!Load(path)) {
        InstancesManager::CollectMemory();
        return false;
    }
    engine::services::Analytics::NewErrorEvent(engine::services::ErrorSeverity::Warning, "Backup loaded!");
    InstancesManager::CollectMemory();
    RestoreBackup(path);
    return true;
}

bool PlayersManager::LoadPrecompiled(const std::string& data) {
    if (!saveData) saveData = NewGameState();
    try {
        if (saveData->LoadFromData(data, false)) return true;
        engine::Debug::LogError("Failed to load precompiled save: nothing could be read");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Failed to load precompiled save: ") + e.what());
    }
    saveData.reset();
    return false;
}

std::string PlayersManager::HasPrecompiledSave() {
    auto text = engine::Resources::LoadText(PrecompiledSaveResource);
    return text ? *text : std::string();
}

bool PlayersManager::HasSaves(const std::string& path) {
    return engine::files::Exists(path) && !engine::files::IsDirectory(path);
}

void PlayersManager::Reset() {
    auto cgs = NewGameState();
    cgs->Init(false);
    saveData = std::move(cgs);
}

void PlayersManager::RemoveStaleTemporaries() {
    std::error_code ec;
    const std::string prefix = std::filesystem::path(SavePath()).filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(SaveDirectory(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find(kTemporaryMark, prefix.size()) != std::string::npos &&
            entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

// ---- saving

bool PlayersManager::Save(bool fromPause) {
    if (!saveData) return false;
    bool written = false;
    try {
        // A failed write is logged by the game state and leaves the previous file whole.
        // The intermediate copy is written beside "game.sav" and put in place once "game.sav" is on disk.
        const CurrentGameState::SpareCopy intermediate{IntermediateSaveBackupPath(), IntermediateCopyDone};
        written = saveData->SaveToFile(SavePath(), fromPause ? nullptr : &intermediate);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Error during saving game: ") + e.what());
        return false;
    }
    InstancesManager::UnloadResources();
    return written;
}

void PlayersManager::SaveAsync() {
    if (!saveData) return;
    try {
        // The merge and the encoding run here; a failed write on the writer thread is logged there.
        saveData->SaveToFileAsync(SavePath());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Error during saving game: ") + e.what());
    }
}

// ---- copies

void PlayersManager::MakeBackup() {
    CopyLogged(SavePath(), SaveBackupPath(), true, "Save backuped", "Failed to backup save: ");
}

void PlayersManager::MakeIntermediateBackup() {
    // Taken right after "game.sav" was written and flushed: that file is the durable copy of these bytes,
    // so this one is not flushed again (it would double the cost of every save).
    if (!engine::files::Exists(SavePath())) return;
    std::string error;
    auto bytes = engine::files::ReadAll(SavePath());
    if (!bytes) error = "cannot read " + SavePath();
    const bool copied = bytes && engine::files::WriteUnflushedCopy(IntermediateSaveBackupPath(), *bytes, &error);
    IntermediateCopyDone(copied, error);
}

void PlayersManager::IntermediateCopyDone(bool ok, const std::string& error) {
    if (ok) engine::Debug::Log("Save backuped to intermediate");
    else engine::Debug::LogError("Failed to make intermediate backup: " + error);
}

void PlayersManager::RestoreBackup(const std::string& sourcePath) {
    CopyLogged(sourcePath, SavePath(), true, "Save restored from " + sourcePath,
               "Failed to restore save from: " + sourcePath + ", ");
}

// ---- sync

void PlayersManager::Sync() {
    if (!Extensions::CheckInternet() || syncInProgress) return;
    engine::Debug::Log("Sync started");
    auto* settings = InstancesManager::Settings();
    std::shared_ptr<SyncAlgorithm> algorithm = settings ? settings->GetDefaultSyncAlgorithm() : nullptr;
    if (engine::Application::isPlaying() && settings && settings->useSharedWebStorage &&
        settings->HasUniqueUserID() && algorithm)
        SyncShared(algorithm);
    else
        OnSharedSaved(true);
}

void PlayersManager::SyncShared(const std::shared_ptr<SyncAlgorithm>& algorithm) {
    if (!algorithm || !Extensions::CheckInternet() || syncInProgress) return;
    std::weak_ptr<int> alive = alive_;
    algorithm->Init(saveData, [this, alive](bool res) {
        if (alive.lock()) {
            OnSharedSaved(res);
        } else {
            syncInProgress = false;
        }
    });
    // Set before the start: an algorithm may complete inside Sync, and its completion clears the flag.
    syncInProgress = true;
    // The previous algorithm may still be on the stack (a listener of its end starting this sync).
    previousSync_ = std::move(runningSync_);
    runningSync_ = algorithm;
    algorithm->Sync();
}

void PlayersManager::OnSharedSaved(bool res) {
    engine::Debug::Log(std::string("Sync complete ") + (res ? "True" : "False"));
    syncInProgress = false;
    OnSaveWasLoaded.Raise();
}

void PlayersManager::Clear() { saveData.reset(); }

void PlayersManager::ResetForTests() {
    syncInProgress = false;
    OnSaveWasLoaded.Clear();
}
