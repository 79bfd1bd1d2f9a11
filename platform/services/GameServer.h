#pragma once
// The local game server: the backend the game logs in to when no outside one is configured. It serves the
// client operations as JSON POSTs named by operation ("POST /Client/LoginWithAndroidDeviceID") over HTTP on
// a loopback address, with accounts by device id, session tickets, user data with permissions, statistics,
// title data, server time, display names and a registry of cloud scripts and functions by name.
//
// Every answer is the envelope {"code","status","data"} on success or {"code","status","error","errorCode",
// "errorMessage"} on failure. A call acts for the player of its session ticket ("X-Authorization") only.
//
// State is one JSON file, replaced whole through a temporary file and a rename, so that a killed server
// leaves the previous or the new state, never a mix. A change is answered only once it is safe: its values
// are written to "<file>.journal" and flushed first; a thread of the server's own folds the journal into
// the file a moment later (gathering the changes meanwhile), and the next start replays what a kill left
// there. Flush(), Stop() and the destructor wait for the fold. Two servers (two game hosts) may share one
// file: a request takes an exclusive lock on "<file>.lock", held until the file holds this server's
// changes, and reloads the file when another process replaced it. The file is read with the limits of the
// game's saves (size and depth); one that cannot be read is set aside as "<file>.corrupt-<time>" and a new
// state begins.
// Device ids and session tickets are credentials: the file keeps only their SHA-256 digests.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::services {

class GameServer {
public:
    using Json = nlohmann::json;

    // What one request, one stored value (its key and text) and one player's data may hold. A longer body
    // is answered 413 unread; a longer value or data, error 1000 with nothing kept.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxValueBytes = std::size_t{64} << 10;
    static constexpr std::size_t kMaxPlayerDataBytes = std::size_t{1} << 20;
    // Threads serving connections; a connection silent for 2 s is closed.
    static constexpr int kWorkers = 64;

    // What a script or function sees of its call: the calling player and the whole state, which it may change
    // (the change is kept when it returns).
    struct CallContext {
        std::string playFabId;
        Json& state;
        const GameServer* server = nullptr;  // the server running the call (its storage settings)
    };
    // Thrown by a script to answer with a script error (the call itself still succeeds).
    struct ScriptError {
        std::string message;
        std::string stackTrace;
    };
    using Script = std::function<Json(CallContext&, const Json& parameter)>;
    // The registry of scripts and functions by name, shared by every server; "UpdateLeaderboard" is built in.
    static void RegisterScript(const std::string& name, Script script);

    // Test hooks: answers the server gives instead of doing the work. Set them with Hooks().
    struct TestHooks {
        bool failLogin = false;                         // the login operations answer error 1001
        std::map<std::string, int> errorCodes;          // operation -> error code answered (1011, 1012, 1014, 1118...)
        std::set<std::string> scriptErrors;             // script or function names whose run answers `Error`
        std::map<std::string, std::string> rawAnswers;  // operation -> body answered with 200 as is ("" empty)
        std::map<std::string, int> delaysMs;            // operation -> milliseconds the answer waits
        // Blob operations ("PutBlob", "GetBlobMetadata"...): the HTTP status answered instead (403, 500, 503),
        // or the connection dropped before the answer's body.
        std::map<std::string, int> blobStatuses;
        std::set<std::string> blobDrops;
    };

    // `stateFile`: the JSON state, made when missing. `titleId`: "" accepts any title.
    explicit GameServer(std::string stateFile, std::string titleId = "");
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Serves on host (a loopback address) and port (0: a free one) from a thread of its own. False with
    // Error() when it cannot.
    bool Start(const std::string& host = "127.0.0.1", int port = 0);
    // Serves no more; the state is on disk when it returns.
    void Stop();
    // The folder of the state file; the blob store keeps "Blobs/" there.
    std::string BackendDir() const;
    // The blob store's account name ("quillmere") and its signing key (raw bytes). The key is a setting of the
    // backend folder, "storage.key" (88 characters of Base64, made at the first start, readable by its owner
    // only); it is never logged.
    const std::string& StorageAccount() const { return storageAccount_; }
    const std::string& StorageKey() const { return storageKey_; }
    // Whether "GetStorageToken" signs the promo codes' container for the developer tools; off unless the
    // host turns it on (its own in-process server in developer builds).
    void SetDeveloperTokens(bool allow) { developerTokens_ = allow; }
    bool DeveloperTokens() const { return developerTokens_; }
    // The key the platform game service signs its sign-ins with (GameService::SetSigningKey): Game Center
    // logins and links are taken only with a proof under it; "" (the default) takes none. Never logged.
    void SetGameServiceKey(std::string key);
    // The folder served under "/web/" ("" serves nothing).
    void SetWebFolder(std::string folder) {
        const std::lock_guard lock(webMutex_);
        webFolder_ = std::move(folder);
    }
    std::string WebFolder() const {
        const std::lock_guard lock(webMutex_);
        return webFolder_;
    }
    // For the server's concerns: the state lock, the record of requests, the hooks.
    std::unique_lock<std::mutex> LockState();
    void Record(const std::string& operation, Json request);
    TestHooks HooksCopy();

    // Waits until the file holds every change made so far.
    void Flush();
    int Port() const { return port_; }
    std::string BaseUrl() const;
    const std::string& Error() const { return error_; }

    // Merges players and title data into the state: title data entries are set, players are added when their
    // id is new (an existing player keeps its data), and blobs of the blob store that no seed placed before
    // (server/BlobStore.h). Format: tests/fixtures/backend/seed.json, tests/fixtures/backend/promo.json.
    void Seed(const Json& seed);
    // The same from a file; false with the reason when it cannot be read.
    bool SeedFile(const std::string& path, std::string& error);
    // The demo's world (resources/LocalServices/world.json): seeded once, at the state's first start with it,
    // and its "welcome" kept for the accounts made later. True when merged now or before.
    bool MergeWorldFile(const std::string& path, std::string& error);

    // Runs one operation as the HTTP handler does: returns the HTTP status and the answer body.
    std::pair<int, std::string> Handle(const std::string& operation, const std::string& ticket,
                                       const std::string& body);

    // Every operation handled, in arrival order, with its request body (for tests).
    struct Received {
        std::string operation;
        Json request;
    };
    std::vector<Received> Requests();
    void ClearRequests();

    // A copy of the state as the file holds it (reloaded first when another process changed it).
    Json State();
    void SetHooks(std::function<void(TestHooks&)> change);

    // The digest under which the state keeps a credential.
    static std::string Digest(const std::string& secret);
    // JSON text as the state is read: discarded (with the reason) when malformed or nested too deep.
    static Json ParseBounded(std::string_view text, std::string* why = nullptr);

private:
    void LoadStorageKey();
    struct Impl;
    struct Journal;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    std::string storageAccount_ = "quillmere";
    std::string storageKey_;
    mutable std::mutex webMutex_;
    std::string webFolder_;
    int port_ = 0;
    std::atomic<bool> developerTokens_{false};
};

}  // namespace engine::services
