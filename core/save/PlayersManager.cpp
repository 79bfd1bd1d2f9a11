#include "core/save/PlayersManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/save/SyncAlgorithm.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/state/CurrentGameState.h"
#include "core/state/DataNode.h"
#include "core/text/Extensions.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Application.h"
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
        if (auto bytes = engine::files::ReadAll(from))
            ok = engine::files::WriteAtomic(to, *bytes, &error, durable);
        else
            error = "cannot read " + from;
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (ok)
        engine::Debug::Log(success);
    else
        engine::Debug::LogError(failurePrefix + error);
}

}  // namespace

PlayersManager::Outcome PlayersManager::outcome_;

namespace {
std::vector<PlayersManager::ModelCheck>& ModelChecks() {
    static std::vector<PlayersManager::ModelCheck> checks;
    return checks;
}
}  // namespace

void PlayersManager::AddRequiredModelCheck(ModelCheck check) {
    if (check) ModelChecks().push_back(std::move(check));
}

std::string PlayersManager::CheckRequiredModels(CurrentGameState& state) {
    for (const auto& check : ModelChecks()) {
        std::string why;
        try {
            why = check(state);
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!why.empty()) return why;
    }
    return {};
}

namespace {
std::vector<PlayersManager::RangeCheck>& RangeChecks() {
    static std::vector<PlayersManager::RangeCheck> checks;
    return checks;
}
}  // namespace

void PlayersManager::AddRangeCheck(RangeCheck check) {
    if (check) RangeChecks().push_back(std::move(check));
}

std::vector<std::string> PlayersManager::ApplyRangeChecks(CurrentGameState& state) {
    std::vector<std::string> said;
    for (const auto& check : RangeChecks()) {
        auto lines = check(state);
        said.insert(said.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    }
    return said;
}

void PlayersManager::ClampToRange(const std::string& source) {
    const auto said = ApplyRangeChecks(*saveData);
    for (const auto& line : said)
        engine::Debug::LogError("The save " + source + " holds a value past its range: " + line);
    loadClamped_ = !said.empty();
}

PlayersManager::PlayersManager() {
    Init();
    // The kept parts of this manager's game state turn to its backups when they cannot be read.
    std::weak_ptr<int> alive = alive_;
    DataNode::OnUnreadableKept = [this, alive](const DataNode& node, const std::string& error) {
        // Only the save's own parts have copies in the backups. The static world is checked on the file thread
        // and must leave this manager's state alone.
        const std::string path = node.GetFullPath(true);
        if (path.rfind(CurrentGameState::DynamicRootName, 0) != 0)
            return std::shared_ptr<const engine::serial::Deferred>();
        return alive.lock() ? RecoverKept(node, error) : nullptr;
    };
}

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
    staticWorldError_.clear();
    outcome_.loaded.clear();
    outcome_.unreadableParts.clear();
    loadedFrom_.clear();
    if (!engine::Resources::Exists(CurrentGameState::StaticDataPath)) {
        const std::string reason = "The static world data \"" + CurrentGameState::StaticDataPath +
                                   "\" cannot be read: no such file in " + engine::Paths::ResourcesPath();
        engine::Debug::LogError(reason);
        FailOnStaticWorld(reason);
        return false;
    }
    // Read while the save is decoded; whatever this load leaves unused is dropped at its end.
    CurrentGameState::ReadStaticWorldAhead();
    struct DropUnused {
        ~DropUnused() { CurrentGameState::DropStaticWorldAhead(); }
    } dropUnused;
    bool result = true;
    const std::string savePath = SavePath();
    RemoveStaleTemporaries();
    const bool hasBackup = HasSaves(SaveBackupPath());
    const bool hasIntermediate = HasSaves(IntermediateSaveBackupPath());
    const bool hasSave = HasSaves(savePath);
    bool loaded = false;
    if (hasSave) {
        std::shared_ptr<const std::string> bytes;
        loaded = LoadKeepingBytes(savePath, &bytes);
        if (loaded && loadClamped_) {
            outcome_.loaded = "loaded from " + savePath;
            engine::Debug::LogError("The save " + savePath + " held values past their range; " + SaveBackupPath() +
                                    " is kept as it was");
        } else if (loaded) {
            outcome_.loaded = "loaded from " + savePath;
            // The load's own bytes: "game.sav" is not read twice, and the start-up does not wait for the flush.
            // Only a save that reads whole becomes the backup: one with a part that cannot be read would
            // replace the copy that part is taken from.
            CopyAsync(SaveBackupPath(), bytes, "Save backuped", "Failed to backup save: ", [bytes, savePath] {
                const engine::serial::ReadingSource source(savePath);
                const std::string why = CurrentGameState::WholeReadFailure(*bytes);
                return why.empty() ? why : "the save does not read whole (" + why + "); the backup is kept as it was";
            });
        }
        InstancesManager::UnloadResources();
    } else if (hasBackup || hasIntermediate) {
        // A lost "game.sav" beside its backups: the progress they hold is not thrown away for a new game.
        engine::Debug::LogError("The save " + savePath + " is missing; trying its backups");
    }
    if (!loaded && (hasSave || hasBackup || hasIntermediate))
        loaded = LoadFallbacks(hasSave, hasBackup, hasIntermediate, result);
    if (!staticWorldError_.empty()) {
        FailOnStaticWorld(staticWorldError_);  // logged where it was found
        return false;
    }
    if (!saveData) {
        try {
            Reset();
            if (outcome_.loaded.empty()) outcome_.loaded = "new game started (no save yet)";
        } catch (const StaticWorldDataError& e) {
            FailOnStaticWorld(e.what());  // logged where it was found
            return false;
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Failed to start a new game: ") + e.what());
            outcome_.loaded = std::string("no game state: ") + e.what();
            saveData.reset();
            result = false;
        }
    }
    if (!noSync) Sync();
    return result;
}

bool PlayersManager::LoadFallbacks(bool hasSave, bool hasBackup, bool hasIntermediate, bool& result) {
    const std::vector<std::string> order = BackupsNewestFirst(hasBackup, hasIntermediate);
    // An unreadable "game.sav" is kept aside before a backup that reads is copied over it.
    unreadableSaveToKeep_ = hasSave;
    for (const auto& path : order) {
        if (!staticWorldError_.empty()) break;
        if (LoadBackup(path)) {
            unreadableSaveToKeep_ = false;
            outcome_.loaded = "restored from the backup " + path;
            return true;
        }
    }
    unreadableSaveToKeep_ = false;
    if (!staticWorldError_.empty()) return false;
    // Nothing could be read: every copy is kept aside before a new game is written over "game.sav".
    std::vector<std::string> unreadable = order;
    if (hasSave) unreadable.insert(unreadable.begin(), SavePath());
    const std::vector<std::string> kept = SetAsideUnreadable(unreadable);
    std::string list;
    for (const auto& k : kept) list += (list.empty() ? "" : ", ") + k;
    const std::string why = kept.empty() ? "the unreadable copies were empty" : "unreadable copies kept as " + list;
    const std::string message = "No readable save; starting a new game (" + why + ")";
    engine::Debug::LogError(message);
    outcome_.loaded = "new game started (no readable save; " + why + ")";
    if (hasSave) {
        const std::string text = HasPrecompiledSave();
        result = !text.empty() && LoadPrecompiled(text);
        if (result) outcome_.loaded = "new game started from the shipped start save (no readable save; " + why + ")";
    }
    return false;
}

std::vector<std::string> PlayersManager::BackupsNewestFirst(bool hasBackup, bool hasIntermediate) const {
    const std::string backup = SaveBackupPath();
    const std::string intermediate = IntermediateSaveBackupPath();
    if (hasBackup && hasIntermediate) {
        const bool backupNewer = engine::files::LastWriteMs(backup) > engine::files::LastWriteMs(intermediate);
        return backupNewer ? std::vector{backup, intermediate} : std::vector{intermediate, backup};
    }
    if (hasIntermediate) return {intermediate};
    if (hasBackup) return {backup};
    return {};
}

std::vector<std::string> PlayersManager::SetAsideUnreadable(const std::vector<std::string>& paths) {
    namespace fs = std::filesystem;
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char stamp[40];
    const size_t len = std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    std::snprintf(stamp + len, sizeof stamp - len, ".%03dZ", static_cast<int>(ms));
    std::vector<std::string> kept;
    for (const auto& path : paths) {
        std::error_code ec;
        // An empty copy holds no progress: nothing to keep (the next save writes over it).
        if (engine::files::Size(path) <= 0) continue;
        // Names sort by age: a second copy within the same millisecond gets a suffix.
        const std::int64_t size = engine::files::Size(path);
        const bool oversized = size > CurrentGameState::kMaxSaveBytes;
        // A file too large to be a save keeps only its head (what tells what it was), and its length.
        const std::string base =
            path + ".corrupt-" + stamp + (oversized ? "-head-of-" + std::to_string(size) + "-bytes" : "");
        std::string target = base;
        for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
        if (oversized) {
            std::string head(static_cast<std::size_t>(kKeptHeadBytes), '\0');
            std::ifstream in(path, std::ios::binary);
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
            std::string error;
            if (!in.bad() && engine::files::WriteAtomic(target, head, &error)) {
                engine::files::Remove(path);
                engine::Debug::LogError("The unreadable save " + path + " of " + std::to_string(size) +
                                        " bytes keeps its first " + std::to_string(head.size()) + " bytes as " +
                                        target);
            } else {
                // Never go on to write over it: it stays where it is, said.
                engine::Debug::LogError("Failed to keep the head of the unreadable save " + path + " as " + target +
                                        (error.empty() ? std::string() : ": " + error));
                continue;
            }
        } else {
            fs::rename(path, target, ec);
        }
        if (ec) {
            // Never go on to write over it: a copy is kept instead, or the failure is said.
            std::string error = ec.message();
            if (!engine::files::Copy(path, target, &error)) {
                engine::Debug::LogError("Failed to keep the unreadable save " + path + " aside as " + target + ": " +
                                        error);
                continue;
            }
        }
        kept.push_back(target);
        // The oldest copies of this name beyond the kept number are dropped (the time stamps sort by name).
        const fs::path p(path);
        const std::string prefix = p.filename().string() + ".corrupt-";
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(p.parent_path(), ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) copies.push_back(entry.path());
        }
        std::sort(copies.begin(), copies.end());
        for (size_t i = 0; i + kUnreadableCopiesKept < copies.size(); ++i) fs::remove(copies[i], ec);
    }
    return kept;
}

void PlayersManager::FailOnStaticWorld(const std::string& reason) {
    saveData.reset();
    outcome_.loaded = "not loaded: " + reason;
    if (auto* app = engine::Application::Current()) app->Fail(reason);
}

bool PlayersManager::Load(const std::string& path) { return LoadKeepingBytes(path, nullptr); }

namespace {
// Set while a file is loaded and checked, so that a part found unreadable fails that load.
struct LoadingScope {
    bool& loading;
    std::string& unreadable;
    LoadingScope(bool& l, std::string& u) : loading(l), unreadable(u) {
        loading = true;
        unreadable.clear();
    }
    ~LoadingScope() { loading = false; }
};
}  // namespace

void PlayersManager::RequireGameModels() {
    // The models every start makes are made now: a save they cannot be made from is no game, and is
    // judged here, where the backups can still be tried, rather than when the town starts.
    std::string why = CheckRequiredModels(*saveData);
    if (why.empty() && !loadUnreadable_.empty()) why = loadUnreadable_;
    if (!why.empty()) throw GameStateLoadError("it holds no game that can start: " + why);
}

bool PlayersManager::LoadKeepingBytes(const std::string& path, std::shared_ptr<const std::string>* bytes) {
    if (!saveData) saveData = NewGameState();
    try {
        const LoadingScope scope(loading_, loadUnreadable_);
        if (saveData->LoadFromFile(path, false, bytes)) {
            RequireGameModels();
            ClampToRange(path);
            loadedFrom_ = path;
            return true;
        }
        engine::Debug::LogError("Failed to load save from: " + path + ", nothing could be read");
    } catch (const StaticWorldDataError& e) {
        // Not a fault of the file: it is left as it is.
        staticWorldError_ = e.what();
    } catch (const std::exception& e) {
        engine::Debug::LogError("Failed to load save from: " + path + ", " + e.what());
    }
    saveData.reset();
    return false;
}

bool PlayersManager::LoadBackup(const std::string& path) {
    std::shared_ptr<const std::string> bytes;
    if (!LoadKeepingBytes(path, &bytes)) {
        InstancesManager::CollectMemory();
        return false;
    }
    engine::services::Analytics::NewErrorEvent(engine::services::ErrorSeverity::Warning, "Backup loaded!");
    InstancesManager::CollectMemory();
    if (unreadableSaveToKeep_) {
        unreadableSaveToKeep_ = false;
        for (const auto& kept : SetAsideUnreadable({SavePath()}))
            engine::Debug::LogError("The unreadable save " + SavePath() + " is kept as " + kept);
    }
    CopyAsync(SavePath(), std::move(bytes), "Save restored from " + path,
              "Failed to restore save from: " + path + ", ");
    return true;
}

bool PlayersManager::LoadPrecompiled(const std::string& data) {
    if (!saveData) saveData = NewGameState();
    try {
        const LoadingScope scope(loading_, loadUnreadable_);
        const engine::serial::ReadingSource source(PrecompiledSaveResource);
        if (saveData->LoadFromData(data, false)) {
            RequireGameModels();
            ClampToRange(PrecompiledSaveResource);
            loadedFrom_.clear();
            return true;
        }
        engine::Debug::LogError("Failed to load precompiled save: nothing could be read");
    } catch (const StaticWorldDataError& e) {
        staticWorldError_ = e.what();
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
    if (!saveData) {
        outcome_.saveError = "there is no game state";
        ++outcome_.failedSaves;
        return false;
    }
    if (const std::string refused = SaveRefusal(); !refused.empty()) {
        if (outcome_.saveError != refused) engine::Debug::LogError("The game is not saved: " + refused);
        outcome_.saveError = refused;
        ++outcome_.failedSaves;
        return false;
    }
    bool written = false;
    try {
        // A failed write is logged by the game state and leaves the previous file whole.
        // The intermediate copy is written beside "game.sav" and put in place once "game.sav" is on disk.
        const CurrentGameState::SpareCopy intermediate{IntermediateSaveBackupPath(), IntermediateCopyDone};
        written = saveData->SaveToFile(SavePath(), fromPause ? nullptr : &intermediate);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Error during saving game: ") + e.what());
        outcome_.saveError = e.what();
        ++outcome_.failedSaves;
        return false;
    }
    if (written) {
        ++outcome_.saves;
        outcome_.savedTo = SavePath();
        outcome_.saveError.clear();
        // An empty intermediate copy (a write cut short by a crash) is no backup: the good save replaces it.
        if (HasSaves(IntermediateSaveBackupPath()) && engine::files::Size(IntermediateSaveBackupPath()) == 0)
            engine::files::Remove(IntermediateSaveBackupPath());
    } else {
        outcome_.saveError = "the file " + SavePath() + " could not be written (see the log)";
        ++outcome_.failedSaves;
    }
    InstancesManager::UnloadResources();
    return written;
}

void PlayersManager::SaveAsync() {
    if (!saveData) return;
    if (const std::string refused = SaveRefusal(); !refused.empty()) {
        if (outcome_.saveError != refused) engine::Debug::LogError("The game is not saved: " + refused);
        outcome_.saveError = refused;
        return;
    }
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

void PlayersManager::CopyAsync(const std::string& to, std::shared_ptr<const std::string> bytes,
                               const std::string& success, const std::string& failurePrefix,
                               std::function<std::string()> condition) {
    CurrentGameState::WriteFileAsync(
        to, std::move(bytes),
        [success, failurePrefix](bool ok, const std::string& error) {
            if (ok)
                engine::Debug::Log(success);
            else
                engine::Debug::LogError(failurePrefix + error);
        },
        std::move(condition));
}

void PlayersManager::RefuseSaves(const std::string& reason) {
    if (savesRefused_.empty()) savesRefused_ = reason.empty() ? "the run failed" : reason;
}

std::string PlayersManager::SaveRefusal() const {
    if (!savesRefused_.empty()) return savesRefused_;
    if (outcome_.unreadableParts.empty()) return {};
    return "the data below " + outcome_.unreadableParts.front() + " cannot be read from any copy of the save, and " +
           SavePath() + " keeps it as it was saved";
}

std::shared_ptr<const engine::serial::Deferred> PlayersManager::RecoverKept(const DataNode& node,
                                                                            const std::string& error) {
    if (recovering_) return nullptr;  // a backup's own part: that copy is simply not taken
    if (loading_) {
        // Found while a file is loaded: that load fails, and the next copy is tried as a whole.
        if (loadUnreadable_.empty()) loadUnreadable_ = "the data below " + node.GetFullPath(true) + ": " + error;
        return nullptr;
    }
    if (!saveData) return nullptr;
    const auto root = saveData->DynamicDataRoot();
    const auto top = node.GetRoot();
    if (!root || !top || top != root) return nullptr;  // another tree than the loaded save's
    const std::string where = node.GetFullPath(true);
    const std::string path = node.GetFullPath(false);
    recovering_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{recovering_};
    const std::string source = loadedFrom_.empty() ? SavePath() : loadedFrom_;
    for (const auto& copy : BackupsNewestFirst(HasSaves(SaveBackupPath()), HasSaves(IntermediateSaveBackupPath()))) {
        if (copy == source) continue;
        try {
            const auto other = CurrentGameState::DeserializeFromFile<CurrentGameState>(copy);
            const auto otherRoot = other ? other->DynamicDataRoot() : nullptr;
            const auto twin = otherRoot ? otherRoot->Find(path) : nullptr;
            if (auto kept = twin ? twin->ReadableKeptChildren() : nullptr) {
                engine::Debug::LogError("The data below " + where + " cannot be read in " + source + " (" + error +
                                        "); it is taken from the backup " + copy);
                return kept;
            }
        } catch (const std::exception& e) {
            engine::Debug::LogWarning("The backup " + copy + " cannot give the data below " + where + ": " + e.what());
        }
    }
    // No copy reads: the bytes stay as saved, nothing is written over them, and the player is told.
    const bool first = outcome_.unreadableParts.empty();
    outcome_.unreadableParts.push_back(where);
    engine::Debug::LogError("The data below " + where + " cannot be read from any copy of the save (" + error +
                            "); it is kept as it was saved and the game is not saved again in this run");
    if (first && UnreadableNotice) UnreadableNotice(where);
    return nullptr;
}

void PlayersManager::IntermediateCopyDone(bool ok, const std::string& error) {
    if (ok)
        engine::Debug::Log("Save backuped to intermediate");
    else
        engine::Debug::LogError("Failed to make intermediate backup: " + error);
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
    if (engine::Application::isPlaying() && settings && settings->useSharedWebStorage && settings->HasUniqueUserID() &&
        algorithm)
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
    outcome_ = {};
    savesRefused_.clear();
    OnSaveWasLoaded.Clear();
}
