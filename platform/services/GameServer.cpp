// Index: the registry of scripts (and the boards they share); state (limits, journal, file, lock, reload,
// set-aside, temporaries);
// operations (login, session check, user data, title data, profile, lookups, server code, boards).
#include "platform/services/GameServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>
#include <tuple>
#include <variant>

#include "platform/base/Base64.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/serial/detail/Writers.h"
#include "platform/services/server/BlobStore.h"
#include "platform/services/server/Friends.h"
#include "platform/services/server/GameServiceLinks.h"
#include "platform/services/server/WebFiles.h"
#include "platform/services/server/guilds/Guilds.h"

namespace engine::services {

using Json = GameServer::Json;

// ---- the registry of scripts

namespace {

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

// Every player holding the statistic, best first, ranked from 0; `only` (when given) limits it to those ids.
Json Board(const Json& state, const std::string& statistic, const std::set<std::string>* only = nullptr) {
    std::vector<std::tuple<long long, std::string, std::string>> rows;  // value, id, name
    for (const auto& [id, p] : state["players"].items()) {
        if (only && !only->count(id)) continue;
        if (!p.is_object() || !p.contains("Statistics") || !p["Statistics"].is_object()) continue;
        const auto it = p["Statistics"].find(statistic);
        if (it == p["Statistics"].end() || !it->is_number_integer()) continue;
        rows.emplace_back(it->get<long long>(), id, p.value("DisplayName", ""));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
    Json out = Json::array();
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.push_back({{"DisplayName", std::get<2>(rows[i])},
                       {"PlayFabId", std::get<1>(rows[i])},
                       {"StatValue", std::get<0>(rows[i])},
                       {"Position", static_cast<int>(i)}});
    return out;
}

std::map<std::string, GameServer::Script>& Registry() {
    static std::map<std::string, GameServer::Script> scripts = [] {
        std::map<std::string, GameServer::Script> s;
        // [{StatisticName, Value}] into the caller's statistics; answers "0" as every cloud script does.
        s["UpdateLeaderboard"] = [](GameServer::CallContext& call, const Json& parameter) -> Json {
            if (!parameter.is_array()) throw GameServer::ScriptError{"the parameter must be a list of updates", ""};
            Json& stats = call.state["players"][call.playFabId]["Statistics"];
            if (!stats.is_object()) stats = Json::object();
            for (const auto& u : parameter) {
                if (!u.is_object() || !u.contains("StatisticName") || !u["StatisticName"].is_string() ||
                    !u.contains("Value") || !u["Value"].is_number_integer())
                    throw GameServer::ScriptError{"each update needs StatisticName and an integer Value", ""};
                stats[u["StatisticName"].get<std::string>()] = u["Value"].get<long long>();
            }
            return "0";
        };
        // The best ten of a location's board, as JSON text.
        s["GetTopListForLocation"] = [](GameServer::CallContext& call, const Json& parameter) -> Json {
            if (!parameter.is_string()) throw GameServer::ScriptError{"the parameter must be a location name", ""};
            Json board = Board(call.state, parameter.get<std::string>() + "_Leaderboard");
            if (board.size() > 10) board.erase(board.begin() + 10, board.end());
            return board.dump();
        };
        return s;
    }();
    return scripts;
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

std::string RandomHex(int bytes) {
    std::string raw(static_cast<std::size_t>(bytes), '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), bytes);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : raw) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

Json EmptyState() {
    return Json{{"accounts", Json::object()},
                {"sessions", Json::object()},
                {"players", Json::object()},
                {"titleData", Json::object()}};
}

// The error codes the server answers, with their names.
const char* ErrorName(int code) {
    switch (code) {
        case 1000:
            return "InvalidParams";
        case 1001:
            return "AccountNotFound";
        case 1011:
            return "InvalidTitleId";
        case 1012:
            return "NotAuthorized";
        case 1014:
            return "ServiceUnavailable";
        case 1058:
            return "NameNotAvailable";
        case 1074:
            return "NotAuthenticated";
        case 1089:
            return "InvalidPartnerResponse";
        case 1118:
            return "LinkedDeviceAlreadyClaimed";
        case 1123:
            return "APIRequestsDisabledForTitle";
        case 1238:
            return "APIClientRequestRateLimitExceeded";
        case 1400:
            return "NotImplemented";
        default:
            return "Unknown";
    }
}

constexpr std::size_t kSessionsPerPlayer = 5;

std::pair<int, std::string> Answer(const Json& data) {
    return {200, Json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump()};
}

std::pair<int, std::string> ErrorAnswer(int code, const std::string& message) {
    const int http = code == 1074 ? 401 : code == 1012 ? 403 : code == 1014 ? 503 : code == 1238 ? 429 : 400;
    return {http, Json{{"code", http},
                       {"status", http == 401   ? "Unauthorized"
                                  : http == 403 ? "Forbidden"
                                                : "BadRequest"},
                       {"error", ErrorName(code)},
                       {"errorCode", code},
                       {"errorMessage", message}}
                      .dump()};
}

const Json* Member(const Json& j, const char* name) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

std::string Text(const Json& j, const char* name) {
    const Json* m = Member(j, name);
    return m && m->is_string() ? m->get<std::string>() : std::string();
}

}  // namespace

void GameServer::RegisterScript(const std::string& name, Script script) {
    std::lock_guard lock(RegistryMutex());
    Registry()[name] = std::move(script);
}

std::string GameServer::Digest(const std::string& secret) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(secret.data(), secret.size(), md, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

// ---- state

namespace {

// A state is read with the limits of the game's own saves: a file past this size, or nesting deeper than the
// codec's depth, is unreadable (a deeper one crashed the writer, whose dump recurses).
constexpr std::int64_t kMaxStateBytes = std::int64_t{64} << 20;
constexpr std::size_t kMaxStateDepth = serial::detail::kMaxDepth;
// How long the writer gathers changes before it folds them into the file.
constexpr std::chrono::milliseconds kFoldDelay{20};
// Journal lines and seeds put their values some levels down in the state, which must stay readable.
constexpr std::size_t kMaxPathSteps = 8;
constexpr std::size_t kMaxPlacedDepth = kMaxStateDepth - kMaxPathSteps;

std::string Stamp() {
    std::string stamp = UtcNow();
    for (auto& c : stamp)
        if (c == ':') c = '-';
    return stamp;
}

std::string Dump(const Json& j, int indent = -1) { return j.dump(indent, ' ', false, Json::error_handler_t::replace); }

// Folders and files of the journal are flushed by descriptor; false with errno set.
bool SyncDirectoryOf(const std::string& path) {
    const std::string dir = files::DirectoryOf(path);
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A journal line: "<generation> <hash> <json>\n". The journal is overwritten in place from its start after
// every fold (a flush of bytes already on disk costs half of one that lengthens the file), so lines of
// earlier folds may follow the current ones: the state file names the generation of the lines it does not
// hold yet, and a line of another generation, or whose hash does not match (cut by a kill), is not replayed.
constexpr off_t kJournalChunk = off_t{256} << 10;
constexpr std::uint64_t kGenerationsAhead = std::uint64_t{1} << 32;
constexpr const char* kGenerationMember = "journalGeneration";

std::uint64_t Fnv(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string JournalLine(std::uint64_t generation, const std::string& json) {
    char head[48];
    std::snprintf(head, sizeof head, "%llu %016llx ", static_cast<unsigned long long>(generation),
                  static_cast<unsigned long long>(Fnv(json)));
    return head + json + "\n";
}

// The generation and JSON of a whole line; none when it is not one.
std::optional<std::pair<std::uint64_t, std::string_view>> ReadJournalLine(std::string_view line) {
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    if (b == std::string_view::npos || a == 0 || b - a != 17) return std::nullopt;
    std::uint64_t generation = 0, hash = 0;
    for (const char c : line.substr(0, a)) {
        if (c < '0' || c > '9') return std::nullopt;
        generation = generation * 10 + static_cast<std::uint64_t>(c - '0');
    }
    for (const char c : line.substr(a + 1, 16)) {
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) return std::nullopt;
        hash = hash * 16 + static_cast<std::uint64_t>(v);
    }
    const std::string_view json = line.substr(b + 1);
    if (Fnv(json) != hash) return std::nullopt;
    return std::pair{generation, json};
}

// A new state's first generation, drawn so that lines of a state set aside never match it.
std::uint64_t FreshGeneration() {
    std::uint64_t g = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&g), sizeof g);
    return g >> 2;
}

// '\0' when the file cannot be read.
char FirstByte(const std::string& path) {
    char c = '\0';
    if (const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        if (::pread(fd, &c, 1, 0) != 1) c = '\0';
        ::close(fd);
    }
    return c;
}

bool WriteAt(int fd, std::string_view bytes, off_t at) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// One change the journal holds: the path of a value in the state (members, then keys), set to its value or,
// when it has none, removed.
using Path = std::vector<std::string>;

// Sets the values a journal line names; false when the line is not one.
bool ApplyLine(Json& state, const Json& line) {
    if (!line.is_array()) return false;
    for (const auto& op : line) {
        const Json* path = op.is_object() && op.contains("p") ? &op["p"] : nullptr;
        if (!path || !path->is_array() || path->empty() || path->size() > kMaxPathSteps) return false;
        for (const auto& step : *path)
            if (!step.is_string()) return false;
    }
    for (const auto& op : line) {
        const Json& path = op["p"];
        Json* at = &state;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            if (!at->is_object()) *at = Json::object();
            at = &(*at)[path[i].get<std::string>()];
        }
        if (!at->is_object()) *at = Json::object();
        const std::string& last = path.back().get_ref<const std::string&>();
        if (const auto value = op.find("v"); value != op.end())
            (*at)[last] = *value;
        else
            at->erase(last);
    }
    return true;
}

// The value at a path; null when it has none.
const Json* At(const Json& state, const Path& path) {
    const Json* at = &state;
    for (const auto& step : path) {
        if (!at->is_object()) return nullptr;
        const auto it = at->find(step);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return at;
}

}  // namespace

namespace {

// Malformed or nested past `levels`: discarded, with the reason.
Json ParseWithin(std::string_view text, std::size_t levels, std::string* why) {
    bool deep = false;
    Json doc = Json::parse(
        text,
        [&](int depth, Json::parse_event_t event, Json&) {
            if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                static_cast<std::size_t>(depth) >= levels)
                deep = true;
            return !deep;
        },
        false);
    if (deep) {
        if (why) *why = "it nests deeper than " + std::to_string(levels) + " levels";
        return Json(Json::value_t::discarded);
    }
    if (doc.is_discarded() && why) *why = "it is not JSON";
    return doc;
}

}  // namespace

Json GameServer::ParseBounded(std::string_view text, std::string* why) {
    return ParseWithin(text, kMaxStateDepth, why);
}

// The file the server keeps its acknowledged changes in until the state file holds them: one line each,
// flushed before the answer.
struct GameServer::Journal {
    int fd = -1;
    off_t capacity = 0;  // bytes on disk, zeros past the lines
    std::atomic<std::uint64_t> synced{0};
    explicit Journal(int f) : fd(f) {}
    ~Journal() {
        if (fd >= 0) ::close(fd);
    }
};

struct GameServer::Impl {
    GameServer* owner = nullptr;
    std::string file;
    std::string journalFile;
    std::string titleId;
    std::mutex mutex;  // the state, the hooks, the file lock, the journal and the writer's flags
    Json state = EmptyState();
    ino_t inode = 0;
    timespec mtime{};
    off_t size = -1;
    TestHooks hooks;
    std::string gameServiceKey;
    std::vector<Received> received;
    httplib::Server http;
    std::thread thread;

    // A request changes the state in memory, names what it changed, and before its answer writes those
    // values to the journal and flushes it. The writer, a thread of its own, folds the journal into the state
    // file a moment after there is work: it replaces the file with the latest state, flushed, and then starts
    // the journal again from its beginning unless lines came while it wrote. Another process may share the
    // file, so the exclusive lock on "<file>.lock" is held from the first change until the file holds the
    // state again; a process that takes it reloads what it finds, and replays a journal a killed process left.
    int lockFd = -1;
    bool dirty = false;
    bool writing = false;
    bool closing = false;
    bool urgent = false;           // Flush() waits: fold at once
    std::condition_variable wake;  // the writer: work or closing
    std::condition_variable idle;  // Flush(): the file holds the state
    std::thread writer;
    std::set<Path> touched;                        // by the request being served
    std::shared_ptr<Journal> journal;              // open while this process holds the lock
    std::uint64_t appended = 0;                    // lines appended by this process
    std::uint64_t generation = FreshGeneration();  // of the lines the file does not hold yet
    off_t journalEnd = 0;                          // where the next line goes
    std::string sinceSnapshot;                     // lines appended since the writer took its latest state

    // Takes the file lock unless it is held; true when the file may have changed since this process last
    // looked (the caller then reloads).
    bool Acquire() {
        if (lockFd >= 0) return false;
        lockFd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd >= 0) ::flock(lockFd, LOCK_EX);
        // Another process may have put a new journal in place meanwhile.
        journal.reset();
        return !dirty && !writing;
    }

    void ReleaseIfWritten() {
        if (dirty || writing || lockFd < 0) return;
        ::flock(lockFd, LOCK_UN);
        ::close(lockFd);
        lockFd = -1;
    }

    // The lock for one request (or seed, or look at the state), reloading when another process may have
    // replaced the file.
    struct Request {
        Impl& impl;
        explicit Request(Impl& i) : impl(i) {
            if (impl.Acquire()) impl.Reload();
        }
        ~Request() { impl.ReleaseIfWritten(); }
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;
    };

    void MarkDirty() {
        dirty = true;
        wake.notify_one();
    }
    // What a change changed, for the journal: the path of each value it set or removed.
    void Touch(Path path) {
        touched.insert(std::move(path));
        MarkDirty();
    }
    // Every value that differs between two states, down to `levels` below the top.
    void TouchDifferences(const Json& before, const Json& after, Path& path, int levels) {
        if (!before.is_object() || !after.is_object() || levels == 0) {
            if (before != after) Touch(path);
            return;
        }
        for (const auto& [k, v] : before.items()) {
            path.push_back(k);
            if (const auto w = after.find(k); w == after.end())
                Touch(path);
            else
                TouchDifferences(v, *w, path, levels - 1);
            path.pop_back();
        }
        for (const auto& [k, v] : after.items())
            if (!before.contains(k)) {
                path.push_back(k);
                Touch(path);
                path.pop_back();
            }
    }

    // Appends what the request changed to the journal; the line's number to flush up to, 0 when nothing
    // changed, or the reason it could not be written.
    std::variant<std::uint64_t, std::string> Append() {
        if (touched.empty()) return std::uint64_t{0};
        Json line = Json::array();
        for (const auto& path : touched) {
            Json op{{"p", path}};
            if (const Json* value = At(state, path)) op["v"] = *value;
            line.push_back(std::move(op));
        }
        touched.clear();
        const std::string text = JournalLine(generation, Dump(line));
        if (!journal) {
            const bool existed = files::Exists(journalFile);
            const int fd = ::open(journalFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) return std::string(std::strerror(errno));
            journal = std::make_shared<Journal>(fd);
            struct stat st {};
            journal->capacity = ::fstat(fd, &st) == 0 ? st.st_size : 0;
            // A new file's name must be on disk before a line in it counts.
            if (!existed && !SyncDirectoryOf(journalFile)) return std::string(std::strerror(errno));
        }
        const off_t end = journalEnd + static_cast<off_t>(text.size());
        if (end > journal->capacity) {
            // Zeros written ahead, so that the lines after them overwrite bytes the disk already holds.
            const off_t grown = (end / kJournalChunk + 1) * kJournalChunk;
            if (!WriteAt(journal->fd, std::string(static_cast<std::size_t>(grown - journal->capacity), '\0'),
                         journal->capacity))
                return std::string(std::strerror(errno));
            journal->capacity = grown;
        }
        // A line cut by a failure is overwritten by the next one.
        if (!WriteAt(journal->fd, text, journalEnd)) return std::string(std::strerror(errno));
        journalEnd = end;
        sinceSnapshot += text;
        return ++appended;
    }

    // Writes what the request changed to the journal and flushes it, the lock released meanwhile so that
    // requests flush together; the answer becomes an error when the change is not safe.
    std::pair<int, std::string> Commit(std::unique_lock<std::mutex>& lock, std::pair<int, std::string> answer) {
        auto appendedLine = Append();
        if (auto* why = std::get_if<std::string>(&appendedLine)) {
            Debug::LogError("Game server: a change could not be written to " + journalFile + ": " + *why);
            return ErrorAnswer(1014, "The change could not be kept: " + *why);
        }
        const std::uint64_t line = std::get<std::uint64_t>(appendedLine);
        if (line == 0) return answer;
        const std::shared_ptr<Journal> j = journal;
        lock.unlock();
        bool ok = true;
        if (j->synced.load() < line) {
            ok = ::fdatasync(j->fd) == 0;
            if (ok) {
                std::uint64_t seen = j->synced.load();
                while (seen < line && !j->synced.compare_exchange_weak(seen, line)) {
                }
            }
        }
        const std::string why = ok ? std::string() : std::strerror(errno);
        lock.lock();
        if (!ok) {
            Debug::LogError("Game server: a change could not be flushed to " + journalFile + ": " + why);
            return ErrorAnswer(1014, "The change could not be kept: " + why);
        }
        return answer;
    }

    void WriterLoop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return dirty || closing; });
            if (!dirty) break;
            // The changes of the next moments go into the same fold (a login and its card are three), whose
            // flushes would otherwise queue behind the journal's on the disk.
            wake.wait_for(lock, kFoldDelay, [&] { return closing || urgent; });
            urgent = false;
            // The file holds every line so far: later lines are of the next generation.
            state[kGenerationMember] = ++generation;
            std::string text = Dump(state, 1);
            state.erase(kGenerationMember);
            dirty = false;
            writing = true;
            sinceSnapshot.clear();
            lock.unlock();
            std::string why;
            const bool ok = files::WriteAtomic(file, text, &why, true);
            lock.lock();
            writing = false;
            if (ok) {
                Remember();
                EmptyJournal();
            } else {
                // The journal keeps the changes; the next fold (or the next start) writes them.
                Debug::LogError("Game server: the state could not be written to " + file + ": " + why);
            }
            ReleaseIfWritten();
            if (!dirty) idle.notify_all();
        }
        ReleaseIfWritten();
        idle.notify_all();
    }

    // After the state file took the latest state: when no line came meanwhile, the next ones go from the
    // journal's start again (a zero there ends the scan of the next start early).
    void EmptyJournal() {
        if (!sinceSnapshot.empty()) return;
        journalEnd = 0;
        if (journal && !WriteAt(journal->fd, std::string_view("\0", 1), 0))
            Debug::LogError("Game server: the journal " + journalFile + " could not be marked empty");
    }

    void Remember() {
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0) {
            inode = st.st_ino;
            mtime = st.st_mtim;
            size = st.st_size;
        } else {
            inode = 0;
            size = -1;
        }
    }

    // Kept aside for a look; the server goes on with a new state rather than refusing every player.
    void SetAside(const std::string& path, const std::string& why, const char* then) {
        const std::string aside = path + ".corrupt-" + Stamp();
        std::rename(path.c_str(), aside.c_str());
        Debug::LogError("Game server: " + path + " could not be read (" + why + "); set aside as " + aside + ", " +
                        then);
    }

    // Reads the file when it is not the one last read or written, then any journal left by a killed process.
    void Reload() {
        ReadStateFile();
        ReplayJournal();
    }

    void ReadStateFile() {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) {
            if (size >= 0) state = EmptyState();  // removed under us: start again
            size = -1;
            return;
        }
        if (st.st_ino == inode && st.st_size == size && st.st_mtim.tv_sec == mtime.tv_sec &&
            st.st_mtim.tv_nsec == mtime.tv_nsec)
            return;
        std::string why;
        Json doc(Json::value_t::discarded);
        if (st.st_size > kMaxStateBytes) {
            why = "it is larger than the " + std::to_string(kMaxStateBytes) + " bytes a state may hold";
        } else if (const auto text = files::ReadAll(file); !text) {
            why = "it cannot be opened";
        } else {
            doc = ParseBounded(*text, &why);
        }
        const bool ok = !doc.is_discarded() && doc.is_object() && doc.contains("players") &&
                        doc["players"].is_object() && doc.contains("accounts") && doc["accounts"].is_object();
        if (!ok) {
            SetAside(file, why.empty() ? "it is not a state" : why, "starting a new state");
            state = EmptyState();
            generation = FreshGeneration();
            size = -1;
            MarkDirty();
            return;
        }
        for (const char* member : {"sessions", "titleData"})
            if (!doc.contains(member) || !doc[member].is_object()) doc[member] = Json::object();
        const auto g = doc.find(kGenerationMember);
        generation = g != doc.end() && g->is_number_unsigned() ? g->get<std::uint64_t>() : FreshGeneration();
        doc.erase(kGenerationMember);
        state = std::move(doc);
        Remember();
    }

    // Lines of a killed process (or of this one, when a fold failed) are set again and folded at once: those
    // of the file's generation and after, in order. The lines are whole values, so one the state file already
    // holds is set again harmlessly. The scan ends at the first line that is not whole: one a kill cut before
    // its flush, so before its answer, or what is left of earlier folds.
    void ReplayJournal() {
        journalEnd = 0;
        const std::int64_t bytes = files::Size(journalFile);
        if (bytes <= 0 || FirstByte(journalFile) == '\0') return;
        if (bytes > 2 * kMaxStateBytes) {
            SetAside(journalFile, "it is too large", "its changes are not replayed");
            return;
        }
        const auto text = files::ReadAll(journalFile);
        if (!text) {
            SetAside(journalFile, "it cannot be read", "its changes are not replayed");
            return;
        }
        std::size_t at = 0, lines = 0;
        // A first start killed before its first fold left a journal and no state file: its lines are of the
        // generation that start drew, which this one cannot know; they are all this state's.
        if (::access(file.c_str(), F_OK) != 0)
            if (const std::size_t end = text->find('\n'); end != std::string::npos)
                if (const auto first = ReadJournalLine(std::string_view(*text).substr(0, end)))
                    generation = first->first;
        std::uint64_t last = generation;
        bool damaged = false;
        while (at < text->size() && (*text)[at] != '\0') {
            const std::size_t end = text->find('\n', at);
            if (end == std::string::npos) break;
            const auto line = ReadJournalLine(std::string_view(*text).substr(at, end - at));
            if (!line) break;
            at = end + 1;
            if (line->first - generation >= kGenerationsAhead) continue;  // an earlier fold's
            const Json ops = ParseWithin(line->second, kMaxPlacedDepth, nullptr);
            if (ops.is_discarded() || !ApplyLine(state, ops)) {
                damaged = true;
                break;
            }
            last = std::max(last, line->first);
            ++lines;
        }
        if (damaged) {
            Debug::LogError("Game server: the journal " + journalFile + " is damaged after line " +
                            std::to_string(lines) + "; the lines before it are kept");
            std::string why;
            files::Copy(journalFile, journalFile + ".corrupt-" + Stamp(), &why);
        }
        if (lines == 0) return;
        for (const char* member : {"accounts", "sessions", "players", "titleData"})
            if (!state.contains(member) || !state[member].is_object()) state[member] = Json::object();
        generation = last + 1;
        state[kGenerationMember] = generation;
        const std::string folded = Dump(state, 1);
        state.erase(kGenerationMember);
        std::string why;
        if (!files::WriteAtomic(file, folded, &why, true)) {
            // The lines stay where they are; the writer tries again.
            Debug::LogError("Game server: the state could not be written to " + file + ": " + why);
            generation = last;
            journalEnd = static_cast<off_t>(at);
            MarkDirty();
            return;
        }
        Remember();
        if (const int fd = ::open(journalFile.c_str(), O_WRONLY | O_CLOEXEC); fd >= 0) {
            if (!WriteAt(fd, std::string_view("\0", 1), 0))
                Debug::LogError("Game server: the journal " + journalFile + " could not be marked empty");
            ::close(fd);
        }
    }

    // Temporaries of writes a kill cut short; no writer of another process runs while this one holds the lock.
    void RemoveTemporaries() {
        std::error_code ec;
        const std::string prefix = std::filesystem::path(file).filename().string();
        const std::string dir = files::DirectoryOf(file);
        for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && name.find(".tmp", prefix.size()) != std::string::npos &&
                entry.is_regular_file(ec))
                std::filesystem::remove(entry.path(), ec);
        }
    }

    std::pair<int, std::string> Serve(const std::string& operation, const std::string& ticket, const std::string& body);
};

GameServer::GameServer(std::string stateFile, std::string titleId) : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    server::RegisterFriendScripts();
    server::RegisterGuildScripts();
    impl_->file = std::move(stateFile);
    impl_->journalFile = impl_->file + ".journal";
    impl_->titleId = std::move(titleId);
    files::CreateDirectories(files::DirectoryOf(impl_->file));
    {
        std::lock_guard lock(impl_->mutex);
        Impl::Request request(*impl_);
        impl_->RemoveTemporaries();
    }
    impl_->writer = std::thread([this] { impl_->WriterLoop(); });
    LoadStorageKey();
}

void GameServer::LoadStorageKey() {
    const std::string path = BackendDir() + "/storage.key";
    if (const auto text = files::ReadAll(path)) {
        if (auto key = base64::Decode(*text); key && key->size() >= 32) {
            storageKey_ = std::move(*key);
            return;
        }
        Debug::LogError("Game server: the storage key " + path +
                        " is not 32 or more bytes of Base64; a new one is made");
    }
    std::string raw(64, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size()));
    std::string why;
    const mode_t old = ::umask(077);
    if (!files::WriteAtomic(path, base64::Encode(raw), &why, true))
        Debug::LogError("Game server: the storage key could not be kept in " + path + " (" + why +
                        "); tokens of this run end with it");
    ::umask(old);
    storageKey_ = std::move(raw);
}

std::string GameServer::BackendDir() const {
    const std::string dir = files::DirectoryOf(impl_->file);
    return dir.empty() ? "." : dir;
}

std::unique_lock<std::mutex> GameServer::LockState() { return std::unique_lock(impl_->mutex); }

void GameServer::Record(const std::string& operation, Json request) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->received.size() >= 1000) impl_->received.erase(impl_->received.begin());
    impl_->received.push_back({operation, std::move(request)});
}

GameServer::TestHooks GameServer::HooksCopy() {
    std::lock_guard lock(impl_->mutex);
    return impl_->hooks;
}

GameServer::~GameServer() {
    Stop();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->closing = true;
    }
    impl_->wake.notify_one();
    impl_->writer.join();
}

bool GameServer::Start(const std::string& host, int port) {
    if (impl_->thread.joinable()) return true;
    if (host != "127.0.0.1" && host != "::1" && host != "localhost") {
        error_ = "the local game server serves loopback addresses only";
        return false;
    }
    // The web folder, then blobs: each route is more particular than the next.
    server::InstallWebFiles(impl_->http, *this);
    server::InstallBlobStore(impl_->http, *this);
    server::InstallInviteCodes(impl_->http, *this);
    impl_->http.Post(R"(/Client/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.body.size() > kMaxBodyBytes) {
            res.status = 413;
            return;
        }
        const auto [status, body] = Handle(req.matches[1], req.get_header_value("X-Authorization"), req.body);
        res.status = status;
        res.set_content(body, "application/json");
    });
    // The cheapest answer the server can give, the baseline of its own speed.
    impl_->http.Post(
        "/Ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    // A client that sends half a request, or nothing, holds a worker only so long; there are workers enough
    // for many such at once beside the game's own requests.
    // Blobs are larger than operations; the operations' own limit is tested in their route.
    impl_->http.set_payload_max_length(server::kMaxBlobBytes);
    impl_->http.set_read_timeout(std::chrono::seconds(2));
    impl_->http.set_write_timeout(std::chrono::seconds(5));
    impl_->http.set_keep_alive_timeout(2);
    impl_->http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    impl_->http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status != 413 || !res.body.empty()) return;
        res.set_content(Json{{"code", 413},
                             {"status", "PayloadTooLarge"},
                             {"error", ErrorName(1000)},
                             {"errorCode", 1000},
                             {"errorMessage", "The request is longer than the " + std::to_string(kMaxBodyBytes) +
                                                  " bytes the server reads"}}
                            .dump(),
                        "application/json");
    });
    port_ = port == 0 ? impl_->http.bind_to_any_port(host) : (impl_->http.bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        error_ = "cannot listen on " + host + (port ? ":" + std::to_string(port) : std::string());
        port_ = 0;
        return false;
    }
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    for (int i = 0; i < 5000 && !impl_->http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void GameServer::Stop() {
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    Flush();
}

void GameServer::Flush() {
    std::unique_lock lock(impl_->mutex);
    if (impl_->dirty) {
        impl_->urgent = true;
        impl_->wake.notify_one();
    }
    impl_->idle.wait(lock, [&] { return !impl_->dirty && !impl_->writing; });
}

std::string GameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void GameServer::SetHooks(std::function<void(TestHooks&)> change) {
    std::lock_guard lock(impl_->mutex);
    change(impl_->hooks);
}

std::vector<GameServer::Received> GameServer::Requests() {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

void GameServer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->received.clear();
}

Json GameServer::State() {
    std::lock_guard lock(impl_->mutex);
    Impl::Request request(*impl_);
    return impl_->state;
}

void GameServer::Seed(const Json& seed) {
    server::SeedBlobs(*this, seed);
    std::unique_lock lock(impl_->mutex);
    {
        Impl::Request request(*impl_);
        Json& state = impl_->state;
        if (const Json* title = Member(seed, "titleData"); title && title->is_object())
            for (const auto& [k, v] : title->items()) {
                state["titleData"][k] = v.is_string() ? v : Json(v.dump());
                impl_->Touch({"titleData", k});
            }
        if (const Json* players = Member(seed, "players"); players && players->is_array())
            for (const auto& p : *players) {
                const std::string id = Text(p, "PlayFabId");
                if (id.empty() || state["players"].contains(id)) continue;
                Json player{{"DisplayName", Text(p, "DisplayName")},
                            {"Created", UtcNow()},
                            {"Data", Json::object()},
                            {"Statistics", Json::object()}};
                if (const Json* data = Member(p, "Data"); data && data->is_object())
                    for (const auto& [k, v] : data->items()) {
                        const bool full = v.is_object();
                        player["Data"][k] = {
                            {"Value", full            ? Text(v, "Value")
                                      : v.is_string() ? v.get<std::string>()
                                                      : v.dump()},
                            {"Permission", full && Text(v, "Permission") == "Private" ? "Private" : "Public"},
                            {"LastUpdated", UtcNow()}};
                    }
                if (const Json* stats = Member(p, "Statistics"); stats && stats->is_object())
                    player["Statistics"] = *stats;
                if (const std::string fb = Text(p, "FacebookId"); !fb.empty()) player["FacebookId"] = fb;
                server::SeedFriends(player, p);
                state["players"][id] = std::move(player);
                impl_->Touch({"players", id});
                if (const std::string device = Text(p, "DeviceId"); !device.empty()) {
                    state["accounts"][Digest(device)] = id;
                    impl_->Touch({"accounts", Digest(device)});
                }
            }
        for (const std::string& id : server::MirrorFriends(state)) impl_->Touch({"players", id, "Friends"});
        if (server::SeedGuilds(state, seed))
            for (const char* key : {"guilds", "guildSettings", "nextGuild"})
                if (state.contains(key)) impl_->Touch({key});
        impl_->MarkDirty();
    }
    // Seeds come at start, before any request: their failure is logged, the seed is in memory all the same.
    impl_->Commit(lock, {200, ""});
}

bool GameServer::SeedFile(const std::string& path, std::string& error) {
    const auto text = files::ReadAll(path);
    if (!text) {
        error = "cannot be read";
        return false;
    }
    std::string why;
    const Json doc = ParseWithin(*text, kMaxPlacedDepth, &why);
    if (doc.is_discarded() || !doc.is_object()) {
        error = why.empty() ? "is not a JSON object" : "cannot be read: " + why;
        return false;
    }
    Seed(doc);
    return true;
}

bool GameServer::MergeWorldFile(const std::string& path, std::string& error) {
    {
        std::lock_guard lock(impl_->mutex);
        Impl::Request request(*impl_);
        if (impl_->state.value("worldMerged", false)) return true;
    }
    if (!SeedFile(path, error)) return false;
    const Json doc = ParseWithin(files::ReadAll(path).value_or("{}"), kMaxPlacedDepth, nullptr);
    std::unique_lock lock(impl_->mutex);
    {
        Impl::Request request(*impl_);
        impl_->state["worldMerged"] = true;
        impl_->Touch({"worldMerged"});
        if (const Json* welcome = Member(doc, "welcome"); welcome && welcome->is_object()) {
            impl_->state["welcome"] = *welcome;
            impl_->Touch({"welcome"});
        }
        impl_->MarkDirty();
    }
    impl_->Commit(lock, {200, ""});
    return true;
}

// ---- operations

namespace {

// The account record the client reads: the player id, the title's display name, and the linked devices.
Json AccountInfo(const std::string& id, const Json& player) {
    Json info{{"PlayFabId", id},
              {"Created", player.value("Created", "")},
              {"TitleInfo", {{"DisplayName", player.value("DisplayName", "")}}}};
    if (player.contains("FacebookId")) info["FacebookInfo"] = {{"FacebookId", player["FacebookId"]}};
    server::AddGameCenterInfo(info, player);
    return info;
}

Json Profile(const std::string& id, const Json& player) {
    Json profile{{"PlayerId", id}};
    if (const std::string name = player.value("DisplayName", ""); !name.empty()) profile["DisplayName"] = name;
    if (player.contains("AvatarUrl")) profile["AvatarUrl"] = player["AvatarUrl"];
    return profile;
}

}  // namespace

void GameServer::SetGameServiceKey(std::string key) {
    std::lock_guard lock(impl_->mutex);
    impl_->gameServiceKey = std::move(key);
}

std::pair<int, std::string> GameServer::Handle(const std::string& operation, const std::string& ticket,
                                               const std::string& body) {
    int delay = 0;
    {
        std::lock_guard lock(impl_->mutex);
        if (auto it = impl_->hooks.delaysMs.find(operation); it != impl_->hooks.delaysMs.end()) delay = it->second;
    }
    if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));

    std::unique_lock lock(impl_->mutex);
    std::pair<int, std::string> answer;
    try {
        answer = impl_->Serve(operation, ticket, body);
    } catch (const Json::exception& e) {
        // A record of the state that is not of its kind; what the request changed before is still journaled.
        Debug::LogError("Game server: " + operation + " met a damaged record: " + e.what());
        answer = ErrorAnswer(1000, "The player's record is damaged");
    }
    return impl_->Commit(lock, std::move(answer));
}

std::pair<int, std::string> GameServer::Impl::Serve(const std::string& operation, const std::string& ticket,
                                                    const std::string& body) {
    {
        Json parsed = Json::parse(body.empty() ? std::string("{}") : body, nullptr, false);
        // A long run keeps only the latest.
        if (received.size() >= 1000) received.erase(received.begin());
        received.push_back({operation, parsed.is_discarded() ? Json(body) : std::move(parsed)});
    }
    if (auto it = hooks.rawAnswers.find(operation); it != hooks.rawAnswers.end()) return {200, it->second};
    if (auto it = hooks.errorCodes.find(operation); it != hooks.errorCodes.end())
        return ErrorAnswer(it->second, "The test asked for error " + std::to_string(it->second));

    const Json request = Json::parse(body.empty() ? std::string("{}") : body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) return ErrorAnswer(1000, "The request is not a JSON object");

    Request fileRequest(*this);

    const bool gameCenterLogin = operation == "LoginWithGameCenter";
    const bool login = operation == "LoginWithAndroidDeviceID" || gameCenterLogin;
    if (login) {
        if (hooks.failLogin) return ErrorAnswer(1001, "The login was refused");
        if (!titleId.empty() && Text(request, "TitleId") != titleId)
            return ErrorAnswer(1011, "The title id is not this server's");
        const std::string device = Text(request, gameCenterLogin ? "PlayerId" : "AndroidDeviceId");
        if (device.empty())
            return ErrorAnswer(1000, gameCenterLogin ? "PlayerId is required" : "AndroidDeviceId is required");
        const std::string key = Digest(device);
        std::string id;
        bool created = false;
        if (gameCenterLogin) {
            if (!server::GameCenterProofHolds(gameServiceKey, request, device))
                return ErrorAnswer(1000, "The Game Center sign-in could not be verified");
            // Only an account the id was linked to is ever reached; none is made for it.
            id = server::GameCenterOwner(state, device);
            if (id.empty()) return ErrorAnswer(1014, "No account is linked to this Game Center account");
        } else if (auto it = state["accounts"].find(key); it != state["accounts"].end() && it->is_string()) {
            id = it->get<std::string>();
        } else {
            if (!request.value("CreateAccount", false)) return ErrorAnswer(1001, "No account for this device");
            // Drawn from the device and the world's size, so that a fresh world gives the same ids each time
            // (the screens gallery shows one); unique within the world.
            for (int n = 0; id.empty() || state["players"].contains(id); ++n) {
                id = Digest(titleId + "/" + key + "/" + std::to_string(state["players"].size() + n)).substr(0, 16);
                for (auto& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            state["players"][id] = {{"DisplayName", ""},
                                    {"Created", UtcNow()},
                                    {"Data", Json::object()},
                                    {"Statistics", Json::object()},
                                    {"DeviceModel", Text(request, "AndroidDevice")},
                                    {"OS", Text(request, "OS")}};
            state["accounts"][key] = id;
            Touch({"accounts", key});
            Touch({"players", id});
            for (const std::string& welcomed : server::WelcomeNewPlayer(state, id)) Touch({"players", welcomed});
            created = true;
        }
        if (!state["players"].contains(id)) {
            state["players"][id] = {
                {"DisplayName", ""}, {"Created", UtcNow()}, {"Data", Json::object()}, {"Statistics", Json::object()}};
            Touch({"players", id});
        }
        // A player keeps its few latest sessions (several devices may share an account); older ones end.
        std::vector<std::pair<std::string, std::string>> mine;  // time, digest
        for (const auto& [digest, s] : state["sessions"].items())
            if (s.is_object() && s.value("PlayFabId", "") == id) mine.emplace_back(s.value("At", ""), digest);
        std::sort(mine.begin(), mine.end());
        for (std::size_t i = 0; i + kSessionsPerPlayer - 1 < mine.size(); ++i) {
            state["sessions"].erase(mine[i].second);
            Touch({"sessions", mine[i].second});
        }
        const std::string session = RandomHex(24);
        state["sessions"][Digest(session)] = {{"PlayFabId", id}, {"At", UtcNow()}};
        Touch({"sessions", Digest(session)});
        return Answer({{"PlayFabId", id},
                       {"SessionTicket", session},
                       {"NewlyCreated", created},
                       {"EntityToken", {{"Entity", {{"Id", id}, {"Type", "title_player_account"}}}}}});
    }

    if (operation == "GetTime") return Answer({{"Time", UtcNow()}});

    // Everything else acts for the session's player.
    std::string me;
    if (auto it = state["sessions"].find(Digest(ticket));
        !ticket.empty() && it != state["sessions"].end() && it->is_object())
        me = it->value("PlayFabId", "");
    if (me.empty() || !state["players"].contains(me)) return ErrorAnswer(1074, "The session ticket is not valid");
    Json& player = state["players"][me];
    // A parameter naming a player id where only the caller's may stand.
    const auto onlyMe = [&](const char* member) {
        const std::string named = Text(request, member);
        return named.empty() || named == me;
    };

    if (operation == "GetPlayerCombinedInfo") {
        if (!onlyMe("PlayFabId")) return ErrorAnswer(1012, "Only the session's player can be read this way");
        const Json params = request.value("InfoRequestParameters", Json::object());
        Json payload = Json::object();
        if (params.value("GetUserAccountInfo", false)) payload["AccountInfo"] = AccountInfo(me, player);
        if (params.value("GetPlayerProfile", false)) payload["PlayerProfile"] = Profile(me, player);
        return Answer({{"PlayFabId", me}, {"InfoResultPayload", payload}});
    }
    if (operation == "LinkAndroidDeviceID") {
        const std::string device = Text(request, "AndroidDeviceId");
        if (device.empty()) return ErrorAnswer(1000, "AndroidDeviceId is required");
        const std::string key = Digest(device);
        if (auto it = state["accounts"].find(key);
            it != state["accounts"].end() && *it != me && !request.value("ForceLink", false))
            return ErrorAnswer(1118, "The device is linked to another account");
        state["accounts"][key] = me;
        Touch({"accounts", key});
        return Answer(Json::object());
    }
    if (operation == "LinkGameCenterAccount" || operation == "UnlinkGameCenterAccount") {
        if (operation == "LinkGameCenterAccount" &&
            !server::GameCenterProofHolds(gameServiceKey, request, Text(request, "GameCenterId")))
            return ErrorAnswer(1000, "The Game Center sign-in could not be verified");
        auto outcome =
            operation == "UnlinkGameCenterAccount"
                ? server::UnlinkGameCenter(state, me)
                : server::LinkGameCenter(state, me, Text(request, "GameCenterId"), request.value("ForceLink", false));
        for (auto& path : outcome.touched) Touch(Path(path.begin(), path.end()));
        if (outcome.errorCode) return ErrorAnswer(outcome.errorCode, outcome.message);
        return Answer(Json::object());
    }
    if (operation == "UpdateUserData") {
        const Json* data = Member(request, "Data");
        const Json* remove = Member(request, "KeysToRemove");
        if ((data && !data->is_object()) || (remove && !remove->is_array()))
            return ErrorAnswer(1000, "Data must be an object and KeysToRemove a list");
        if ((data ? data->size() : 0) + (remove ? remove->size() : 0) > 10)
            return ErrorAnswer(1000, "At most 10 keys per request");
        const std::string permission = Text(request, "Permission") == "Public" ? "Public" : "Private";
        Json& stored = player["Data"];
        if (!stored.is_object()) {
            stored = Json::object();
            Touch({"players", me, "Data"});
        }
        // Checked whole before anything is kept, so that a refused request changes nothing.
        const auto bytesOf = [](const std::string& key, const Json& entry) {
            const Json* value = Member(entry, "Value");
            return key.size() + (value && value->is_string() ? value->get_ref<const std::string&>().size() : 0);
        };
        std::size_t total = 0;
        for (const auto& [k, v] : stored.items()) total += bytesOf(k, v);
        if (data)
            for (const auto& [k, v] : data->items()) {
                if (!v.is_string()) return ErrorAnswer(1000, "Values must be text: " + k);
                if (k.size() + v.get_ref<const std::string&>().size() > kMaxValueBytes)
                    return ErrorAnswer(1000, "The value of " + k.substr(0, 64) + " is longer than the " +
                                                 std::to_string(kMaxValueBytes) + " bytes a value may hold");
                if (const auto it = stored.find(k); it != stored.end()) total -= bytesOf(k, *it);
                total += k.size() + v.get_ref<const std::string&>().size();
            }
        if (remove)
            for (const auto& k : *remove)
                if (k.is_string() && (!data || !data->contains(k.get<std::string>())))
                    if (const auto it = stored.find(k.get<std::string>()); it != stored.end())
                        total -= bytesOf(it.key(), *it);
        if (total > kMaxPlayerDataBytes)
            return ErrorAnswer(1000, "The player's data would pass the " + std::to_string(kMaxPlayerDataBytes) +
                                         " bytes an account may hold");
        if (data)
            for (const auto& [k, v] : data->items()) {
                stored[k] = {{"Value", v}, {"Permission", permission}, {"LastUpdated", UtcNow()}};
                Touch({"players", me, "Data", k});
            }
        if (remove)
            for (const auto& k : *remove)
                if (k.is_string()) {
                    stored.erase(k.get<std::string>());
                    Touch({"players", me, "Data", k.get<std::string>()});
                }
        player["DataVersion"] = player.value("DataVersion", 0) + 1;
        Touch({"players", me, "DataVersion"});
        return Answer({{"DataVersion", player["DataVersion"]}});
    }
    if (operation == "GetUserData") {
        const std::string who = Text(request, "PlayFabId").empty() ? me : Text(request, "PlayFabId");
        if (!state["players"].contains(who)) return ErrorAnswer(1001, "No such player");
        const Json& stored = state["players"][who]["Data"];
        const Json* keys = Member(request, "Keys");
        Json out = Json::object();
        if (stored.is_object())
            for (const auto& [k, v] : stored.items()) {
                if (keys && keys->is_array() && std::find(keys->begin(), keys->end(), Json(k)) == keys->end()) continue;
                // Private entries are the owner's alone.
                if (who != me && v.value("Permission", "Private") != "Public") continue;
                out[k] = v;
            }
        return Answer({{"Data", out}, {"DataVersion", state["players"][who].value("DataVersion", 0)}});
    }
    if (operation == "GetTitleData") {
        const Json* keys = Member(request, "Keys");
        Json out = Json::object();
        for (const auto& [k, v] : state["titleData"].items())
            if (!keys || !keys->is_array() || std::find(keys->begin(), keys->end(), Json(k)) != keys->end()) out[k] = v;
        return Answer({{"Data", out}});
    }
    if (operation == "UpdateUserTitleDisplayName") {
        const std::string name = Text(request, "DisplayName");
        if (name.size() < 3 || name.size() > 25) return ErrorAnswer(1000, "The name must have 3 to 25 characters");
        // Display names are unique within the title; keeping one's own name again is no conflict.
        for (const auto& [id, other] : state["players"].items())
            if (id != me && other.is_object() && other.value("DisplayName", "") == name)
                return ErrorAnswer(1058, "The name is taken by another player");
        player["DisplayName"] = name;
        Touch({"players", me, "DisplayName"});
        return Answer({{"DisplayName", name}});
    }
    if (operation == "AddOrUpdateContactEmail") {
        player["ContactEmail"] = Text(request, "EmailAddress");
        Touch({"players", me, "ContactEmail"});
        return Answer(Json::object());
    }
    if (operation == "UpdateAvatarUrl") {
        player["AvatarUrl"] = Text(request, "ImageUrl");
        Touch({"players", me, "AvatarUrl"});
        return Answer(Json::object());
    }
    if (operation == "GetPlayFabIDsFromFacebookIDs") {
        Json pairs = Json::array();
        if (const Json* ids = Member(request, "FacebookIDs"); ids && ids->is_array())
            for (const auto& fb : *ids) {
                std::string found;
                for (const auto& [id, p] : state["players"].items())
                    if (p.is_object() && p.value("FacebookId", "") == fb) found = id;
                pairs.push_back({{"FacebookId", fb}, {"PlayFabId", found}});
            }
        return Answer({{"Data", pairs}});
    }
    if (operation == "ExecuteCloudScript" || operation == "ExecuteEntityCloudScript" ||
        operation == "ExecuteFunction") {
        if (operation == "ExecuteFunction") {
            const Json* entity = Member(request, "Entity");
            if (entity && Text(*entity, "Id") != me) return ErrorAnswer(1012, "The entity is not the session's");
        }
        const std::string name = Text(request, "FunctionName");
        Script script;
        {
            std::lock_guard registryLock(RegistryMutex());
            if (auto it = Registry().find(name); it != Registry().end()) script = it->second;
        }
        Json result{{"FunctionName", name}};
        if (hooks.scriptErrors.count(name)) {
            result["Error"] = {{"Error", "JavascriptException"},
                               {"Message", "The test asked " + name + " to fail"},
                               {"StackTrace", "at " + name + " (test)"}};
            return Answer(result);
        }
        if (!script) {
            result["Error"] = {
                {"Error", "CloudScriptNotFound"}, {"Message", "No function " + name}, {"StackTrace", ""}};
            return Answer(result);
        }
        const Json before = state;
        try {
            CallContext call{me, state, owner};
            Json value = script(call, request.value("FunctionParameter", Json()));
            Path path;
            TouchDifferences(before, state, path, 3);
            result["FunctionResult"] = std::move(value);
        } catch (const ScriptError& e) {
            state = before;
            result["Error"] = {{"Error", "JavascriptException"}, {"Message", e.message}, {"StackTrace", e.stackTrace}};
        } catch (const std::exception& e) {
            state = before;
            result["Error"] = {{"Error", "JavascriptException"}, {"Message", e.what()}, {"StackTrace", ""}};
        }
        return Answer(result);
    }
    if (operation == "GetFriendsList") return Answer(server::FriendsList(state, me));
    if (operation == "GetLeaderboardAroundPlayer" || operation == "GetFriendLeaderboard") {
        const std::string statistic = Text(request, "StatisticName");
        if (statistic.empty()) return ErrorAnswer(1000, "StatisticName is required");
        Json board;
        if (operation == "GetFriendLeaderboard") {
            std::set<std::string> ids = server::ConfirmedFriends(player);
            ids.insert(me);
            board = Board(state, statistic, &ids);
        } else {
            board = Board(state, statistic);
            // The caller stands on the board even before its first value.
            bool present = false;
            for (const auto& row : board) present = present || row["PlayFabId"] == me;
            if (!present)
                board.push_back({{"DisplayName", player.value("DisplayName", "")},
                                 {"PlayFabId", me},
                                 {"StatValue", 0},
                                 {"Position", static_cast<int>(board.size())}});
            const int count = std::max(1, request.value("MaxResultsCount", 10));
            int at = 0;
            for (std::size_t i = 0; i < board.size(); ++i)
                if (board[i]["PlayFabId"] == me) at = static_cast<int>(i);
            const int size = static_cast<int>(board.size());
            const int first = std::max(0, std::min(at - count / 2, size - count));
            const int last = std::min(size, first + count);
            board = Json(board.begin() + first, board.begin() + last);
        }
        return Answer({{"Leaderboard", board}});
    }
    return ErrorAnswer(1400, "No operation " + operation);
}

}  // namespace engine::services
