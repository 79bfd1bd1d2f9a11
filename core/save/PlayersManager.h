#pragma once
// Owner of the local save: loads the game state at start-up (falling back to the two backups, then to the
// shipped start save, then to a new game), writes the save, keeps the backup copies and starts the sync.
//
// Files, all in SaveDirectory(): "game.sav" (every save), "game.sav.bak" (a copy of "game.sav" as it was
// last loaded) and "game.sav.intermediate" (a copy of the last save not made on pause or quit). Each is
// written to a temporary file that then replaces it by rename, so a failed or interrupted write leaves the
// previous file whole; temporaries left by a killed process are removed at the next load. When no copy can be
// read, each unreadable one is set aside as "<name>.corrupt-<UTC time>" (the newest kUnreadableCopiesKept of
// each name are kept) before a new game is started, so that no progress is written over; an unreadable
// "game.sav" is also set aside when a backup takes its place. A copy too large to be a save keeps only its
// first kKeptHeadBytes, with its length in the name.
//
// A save loads as a game only when its root and groups are there and the models every start makes (the
// profile, the inventory, the statistics: RequiredModelChecks) can be made from it; anything else is
// unreadable, and only a save that loaded as a game is copied to "game.sav.bak" (once the whole file has
// been read on the save writer thread). A part kept encoded that turns out unreadable when first used is
// taken from the newest backup whose same part reads; when none does, it stays as it was saved, no save is
// written over it in this run, and the player is told (UnreadableNotice).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"

class CurrentGameState;
class DataNode;
class SyncAlgorithm;
namespace engine::serial {
struct Deferred;
}

class PlayersManager : public ICoreManager {
public:
    static inline const std::string saveFolder = "Saves";
    static inline const std::string PrecompiledSaveResource = "PrecompiledSave/game.sav";
    // Raised when a sync ends, whatever its result, and when no sync was needed.
    static inline engine::Event<> OnSaveWasLoaded;
    static constexpr int kUnreadableCopiesKept = 3;

    // What the start-up load and the saves did, for the closing lines of a run; main thread only.
    struct Outcome {
        // "loaded from <file>", "restored from the backup <file>" or "new game started (<why>)"; empty while
        // no start-up load has run.
        std::string loaded;
        std::string savedTo;    // the file of the last save written; empty while none was
        std::string saveError;  // why the last save failed; empty when it was written
        int saves = 0;          // saves written
        int failedSaves = 0;    // saves asked for that were not written
        // The parts of the save that could not be read from any copy (kept as saved; no save is written).
        std::vector<std::string> unreadableParts;
    };
    static const Outcome& LastOutcome() { return outcome_; }

    static constexpr std::int64_t kKeptHeadBytes = 64 * 1024;

    // What the start needs of a loaded game: each check gives why the game state cannot serve (a model of
    // the wrong class, say), or "". Features register theirs once (main thread, before the start-up load).
    using ModelCheck = std::function<std::string(CurrentGameState&)>;
    static void AddRequiredModelCheck(ModelCheck check);
    // Runs every check; "" when the game state can serve.
    static std::string CheckRequiredModels(CurrentGameState& state);
    // Brings the loaded game state's saved values past their meaningful range back into it, giving a line per
    // value brought back. Features register theirs once (main thread, before the start-up load); a save any
    // of them changed is loaded, each line logged with the file, and it is not copied as a backup.
    using RangeCheck = std::function<std::vector<std::string>(CurrentGameState&)>;
    static void AddRangeCheck(RangeCheck check);
    // Runs every range check; the lines of all that they changed.
    static std::vector<std::string> ApplyRangeChecks(CurrentGameState& state);
    // Tells the player that a part of the save is kept unreadable and that the game no longer saves
    // (the interface shows its message box); given the part's path. Main thread.
    static inline std::function<void(const std::string& part)> UnreadableNotice;

    PlayersManager();
    ~PlayersManager() override;
    PlayersManager(const PlayersManager&) = delete;
    PlayersManager& operator=(const PlayersManager&) = delete;

    // Forgets the game state and creates the save folder when missing.
    bool Init() override;

    // The persistent data folder + "/Saves/".
    static std::string SaveDirectory();
    std::string SavePathWithoutExt() const { return SaveDirectory() + "game"; }
    std::string SavePath() const { return SavePathWithoutExt() + ".sav"; }
    std::string SaveBackupPath() const { return SavePath() + ".bak"; }
    std::string IntermediateSaveBackupPath() const { return SavePath() + ".intermediate"; }
    // The loaded game state; null before loading and after a failed load.
    const std::shared_ptr<CurrentGameState>& SaveData() const { return saveData; }
    static bool SyncInProgress() { return syncInProgress; }

    // The start-up load with every fall-back; afterwards SaveData() holds a game state (unless even a new
    // game cannot be made). False when the start save had to be used and was missing or unreadable, and when
    // the static world cannot be read: then no game state is made, no file is touched and the run is failed.
    bool Load(bool noSync);
    // One file into the game state; on failure the game state is dropped and the failure logged.
    bool Load(const std::string& path);
    bool Load(const char* path) { return Load(std::string(path)); }
    // Load(path); on success the backup also becomes "game.sav" again (written on the save writer thread).
    bool LoadBackup(const std::string& path);
    bool LoadPrecompiled(const std::string& data);
    // The text of the shipped start save; "" when there is none.
    std::string HasPrecompiledSave();
    bool HasSaves(const std::string& path);
    // A new game: a fresh game state from the settings object, fully initialised with an empty save.
    void Reset();

    // Writes the save now. A save on pause or quit (fromPause) leaves the intermediate copy as it was.
    // False when there is no game state or the file could not be written; the previous file stays then.
    virtual bool Save(bool fromPause);
    // Merges and encodes now; the bytes are written on the save writer thread. No backup copy is made.
    virtual void SaveAsync();

    void MakeBackup();
    // Copies "game.sav" as it is now (a save with fromPause false makes the copy as it writes "game.sav").
    void MakeIntermediateBackup();
    void RestoreBackup(const std::string& sourcePath);

    // Starts a sync when the network is reachable and none runs.
    void Sync();
    void SyncShared(const std::shared_ptr<SyncAlgorithm>& algorithm);
    void OnSharedSaved(bool res);

    void Clear();

    // Refuses every later save of this run (shipped data the start cannot do without cannot be read, so the
    // game state would be saved without what it holds); `reason` is logged once at the first refused save.
    static void RefuseSaves(const std::string& reason);

    // Returns the statics to their start values (test isolation within one process).
    static void ResetForTests();

private:
    std::shared_ptr<CurrentGameState> NewGameState();
    // Load(path), keeping the bytes read for a copy of the file.
    bool LoadKeepingBytes(const std::string& path, std::shared_ptr<const std::string>* bytes);
    // Writes bytes already read as a copy on the save writer thread (flushed), logging the outcome there.
    // `condition`, when given, runs there first: a reason it returns leaves the target as it was (logged).
    static void CopyAsync(const std::string& to, std::shared_ptr<const std::string> bytes, const std::string& success,
                          const std::string& failurePrefix, std::function<std::string()> condition = nullptr);
    static void IntermediateCopyDone(bool ok, const std::string& error);
    // Removes temporary files that an interrupted write left in the save folder.
    void RemoveStaleTemporaries();
    // Tries the backups, then the start save; true when one was loaded. `result` as Load(bool) returns it.
    bool LoadFallbacks(bool hasSave, bool hasBackup, bool hasIntermediate, bool& result);
    // Moves each unreadable copy to "<name>.corrupt-<UTC time>" and drops the oldest beyond the kept number;
    // returns the names given.
    std::vector<std::string> SetAsideUnreadable(const std::vector<std::string>& paths);
    // Ends the run: the static world cannot be read, so no copy is judged and none is touched.
    void FailOnStaticWorld(const std::string& reason);
    // The backups in the order a load tries them, newest first, with whether each exists.
    std::vector<std::string> BackupsNewestFirst(bool hasBackup, bool hasIntermediate) const;
    // DataNode::OnUnreadableKept for the loaded game state: the same part from the newest copy where it reads.
    std::shared_ptr<const engine::serial::Deferred> RecoverKept(const DataNode& node, const std::string& error);
    // Throws GameStateLoadError when the loaded game state cannot serve a start.
    void RequireGameModels();
    // Runs the range checks on the loaded game state, logging what they changed as found in `source`.
    void ClampToRange(const std::string& source);
    // Why a save is not written now; "" when it may be.
    std::string SaveRefusal() const;

    static Outcome outcome_;
    static inline std::string savesRefused_;  // RefuseSaves
    std::string staticWorldError_;            // set by a load that failed on the static world, not on the file
    bool loading_ = false;                    // a file is being loaded and checked: unreadable parts fail that load
    std::string loadUnreadable_;              // the first part found unreadable while loading
    std::string loadedFrom_;                  // the file the game state was loaded from
    bool loadClamped_ = false;                // the last file loaded held values past their range
    bool recovering_ = false;                 // a backup's part is being read for RecoverKept
    bool unreadableSaveToKeep_ = false;       // LoadBackup keeps the unreadable "game.sav" aside before restoring

    static inline bool syncInProgress = false;
    std::shared_ptr<CurrentGameState> saveData;
    // The last two algorithms started, kept alive while they may still be reporting their end.
    std::shared_ptr<SyncAlgorithm> runningSync_;
    std::shared_ptr<SyncAlgorithm> previousSync_;
    // Tells a late sync callback whether this manager still exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
