// Index: the registry of scripts (and the boards they share); state (file, lock, reload, set-aside);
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
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <thread>
#include <tuple>

#include "platform/base/Files.h"
#include "platform/base/Log.h"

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

struct GameServer::Impl {
    std::string file;
    std::string titleId;
    std::mutex mutex;  // the state, the hooks, the file lock and the writer's flags
    Json state = EmptyState();
    ino_t inode = 0;
    timespec mtime{};
    off_t size = -1;
    TestHooks hooks;
    std::vector<Received> received;
    httplib::Server http;
    std::thread thread;

    // The state is written behind the answers by a thread of its own: a request changes the state in memory
    // and marks it dirty; the writer replaces the file with the latest state, however many requests changed
    // it meanwhile. Another process may share the file, so the exclusive lock on "<file>.lock" is held from
    // the first change until the file holds the state again; a process that takes it reloads what it finds.
    int lockFd = -1;
    bool dirty = false;
    bool writing = false;
    bool closing = false;
    std::condition_variable wake;  // the writer: work or closing
    std::condition_variable idle;  // Flush(): the file holds the state
    std::thread writer;

    // Takes the file lock unless it is held; true when the file may have changed since this process last
    // looked (the caller then reloads).
    bool Acquire() {
        if (lockFd >= 0) return false;
        lockFd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd >= 0) ::flock(lockFd, LOCK_EX);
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

    void WriterLoop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return dirty || closing; });
            if (!dirty) break;
            std::string text = state.dump(1);
            dirty = false;
            writing = true;
            lock.unlock();
            std::string why;
            const bool ok = files::WriteAtomic(file, text, &why, false);
            lock.lock();
            writing = false;
            if (ok)
                Remember();
            else
                Debug::LogError("Game server: the state could not be written to " + file + ": " + why);
            ReleaseIfWritten();
            if (!dirty) idle.notify_all();
        }
        ReleaseIfWritten();
        idle.notify_all();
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

    // Reads the file when it is not the one last read or written.
    void Reload() {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) {
            if (size >= 0) state = EmptyState();  // removed under us: start again
            size = -1;
            return;
        }
        if (st.st_ino == inode && st.st_size == size && st.st_mtim.tv_sec == mtime.tv_sec &&
            st.st_mtim.tv_nsec == mtime.tv_nsec)
            return;
        const auto text = files::ReadAll(file);
        Json doc = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
        const bool ok = !doc.is_discarded() && doc.is_object() && doc.contains("players") &&
                        doc["players"].is_object() && doc.contains("accounts") && doc["accounts"].is_object();
        if (!ok) {
            // Kept aside for a look; the server goes on with a new state rather than refusing every player.
            std::string stamp = UtcNow();
            for (auto& c : stamp)
                if (c == ':') c = '-';
            const std::string aside = file + ".corrupt-" + stamp;
            std::rename(file.c_str(), aside.c_str());
            Debug::LogError("Game server: the state " + file + " could not be read; set aside as " + aside +
                            ", starting a new state");
            state = EmptyState();
            MarkDirty();
            return;
        }
        for (const char* member : {"sessions", "titleData"})
            if (!doc.contains(member) || !doc[member].is_object()) doc[member] = Json::object();
        state = std::move(doc);
        Remember();
    }
};

GameServer::GameServer(std::string stateFile, std::string titleId) : impl_(std::make_unique<Impl>()) {
    impl_->file = std::move(stateFile);
    impl_->titleId = std::move(titleId);
    files::CreateDirectories(files::DirectoryOf(impl_->file));
    {
        std::lock_guard lock(impl_->mutex);
        Impl::Request request(*impl_);
    }
    impl_->writer = std::thread([this] { impl_->WriterLoop(); });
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
    impl_->http.Post(R"(/Client/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto [status, body] = Handle(req.matches[1], req.get_header_value("X-Authorization"), req.body);
        res.status = status;
        res.set_content(body, "application/json");
    });
    // The cheapest answer the server can give, the baseline of its own speed.
    impl_->http.Post(
        "/Ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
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
    std::lock_guard lock(impl_->mutex);
    Impl::Request request(*impl_);
    Json& state = impl_->state;
    if (const Json* title = Member(seed, "titleData"); title && title->is_object())
        for (const auto& [k, v] : title->items()) state["titleData"][k] = v.is_string() ? v : Json(v.dump());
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
            if (const Json* stats = Member(p, "Statistics"); stats && stats->is_object()) player["Statistics"] = *stats;
            if (const std::string fb = Text(p, "FacebookId"); !fb.empty()) player["FacebookId"] = fb;
            if (const Json* friends = Member(p, "Friends"); friends && friends->is_array())
                player["Friends"] = *friends;
            state["players"][id] = std::move(player);
            if (const std::string device = Text(p, "DeviceId"); !device.empty()) state["accounts"][Digest(device)] = id;
        }
    impl_->MarkDirty();
}

bool GameServer::SeedFile(const std::string& path, std::string& error) {
    const auto text = files::ReadAll(path);
    if (!text) {
        error = "cannot be read";
        return false;
    }
    const Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    Seed(doc);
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
    return info;
}

Json Profile(const std::string& id, const Json& player) {
    Json profile{{"PlayerId", id}};
    if (const std::string name = player.value("DisplayName", ""); !name.empty()) profile["DisplayName"] = name;
    if (player.contains("AvatarUrl")) profile["AvatarUrl"] = player["AvatarUrl"];
    return profile;
}

}  // namespace

std::pair<int, std::string> GameServer::Handle(const std::string& operation, const std::string& ticket,
                                               const std::string& body) {
    int delay = 0;
    {
        std::lock_guard lock(impl_->mutex);
        if (auto it = impl_->hooks.delaysMs.find(operation); it != impl_->hooks.delaysMs.end()) delay = it->second;
    }
    if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));

    std::lock_guard lock(impl_->mutex);
    {
        Json parsed = Json::parse(body.empty() ? std::string("{}") : body, nullptr, false);
        // A long run keeps only the latest.
        if (impl_->received.size() >= 1000) impl_->received.erase(impl_->received.begin());
        impl_->received.push_back({operation, parsed.is_discarded() ? Json(body) : std::move(parsed)});
    }
    const TestHooks& hooks = impl_->hooks;
    if (auto it = hooks.rawAnswers.find(operation); it != hooks.rawAnswers.end()) return {200, it->second};
    if (auto it = hooks.errorCodes.find(operation); it != hooks.errorCodes.end())
        return ErrorAnswer(it->second, "The test asked for error " + std::to_string(it->second));

    const Json request = Json::parse(body.empty() ? std::string("{}") : body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) return ErrorAnswer(1000, "The request is not a JSON object");

    Impl::Request fileRequest(*impl_);
    Json& state = impl_->state;

    const bool login = operation == "LoginWithAndroidDeviceID";
    if (login) {
        if (hooks.failLogin) return ErrorAnswer(1001, "The login was refused");
        if (!impl_->titleId.empty() && Text(request, "TitleId") != impl_->titleId)
            return ErrorAnswer(1011, "The title id is not this server's");
        const std::string device = Text(request, "AndroidDeviceId");
        if (device.empty()) return ErrorAnswer(1000, "AndroidDeviceId is required");
        const std::string key = Digest(device);
        std::string id;
        bool created = false;
        if (auto it = state["accounts"].find(key); it != state["accounts"].end() && it->is_string()) {
            id = it->get<std::string>();
        } else {
            if (!request.value("CreateAccount", false)) return ErrorAnswer(1001, "No account for this device");
            // Drawn from the device and the world's size, so that a fresh world gives the same ids each time
            // (the screens gallery shows one); unique within the world.
            for (int n = 0; id.empty() || state["players"].contains(id); ++n) {
                id = Digest(impl_->titleId + "/" + key + "/" + std::to_string(state["players"].size() + n))
                         .substr(0, 16);
                for (auto& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            state["players"][id] = {{"DisplayName", ""},
                                    {"Created", UtcNow()},
                                    {"Data", Json::object()},
                                    {"Statistics", Json::object()},
                                    {"DeviceModel", Text(request, "AndroidDevice")},
                                    {"OS", Text(request, "OS")}};
            state["accounts"][key] = id;
            created = true;
        }
        if (!state["players"].contains(id))
            state["players"][id] = {
                {"DisplayName", ""}, {"Created", UtcNow()}, {"Data", Json::object()}, {"Statistics", Json::object()}};
        // A player keeps its few latest sessions (several devices may share an account); older ones end.
        std::vector<std::pair<std::string, std::string>> mine;  // time, digest
        for (const auto& [digest, s] : state["sessions"].items())
            if (s.is_object() && s.value("PlayFabId", "") == id) mine.emplace_back(s.value("At", ""), digest);
        std::sort(mine.begin(), mine.end());
        for (std::size_t i = 0; i + kSessionsPerPlayer - 1 < mine.size(); ++i) state["sessions"].erase(mine[i].second);
        const std::string session = RandomHex(24);
        state["sessions"][Digest(session)] = {{"PlayFabId", id}, {"At", UtcNow()}};
        impl_->MarkDirty();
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
        impl_->MarkDirty();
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
        if (!stored.is_object()) stored = Json::object();
        if (data)
            for (const auto& [k, v] : data->items()) {
                if (!v.is_string()) return ErrorAnswer(1000, "Values must be text: " + k);
                stored[k] = {{"Value", v}, {"Permission", permission}, {"LastUpdated", UtcNow()}};
            }
        if (remove)
            for (const auto& k : *remove)
                if (k.is_string()) stored.erase(k.get<std::string>());
        player["DataVersion"] = player.value("DataVersion", 0) + 1;
        impl_->MarkDirty();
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
        player["DisplayName"] = name;
        impl_->MarkDirty();
        return Answer({{"DisplayName", name}});
    }
    if (operation == "AddOrUpdateContactEmail") {
        player["ContactEmail"] = Text(request, "EmailAddress");
        impl_->MarkDirty();
        return Answer(Json::object());
    }
    if (operation == "UpdateAvatarUrl") {
        player["AvatarUrl"] = Text(request, "ImageUrl");
        impl_->MarkDirty();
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
            CallContext call{me, state};
            Json value = script(call, request.value("FunctionParameter", Json()));
            impl_->MarkDirty();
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
    if (operation == "GetLeaderboardAroundPlayer" || operation == "GetFriendLeaderboard") {
        const std::string statistic = Text(request, "StatisticName");
        if (statistic.empty()) return ErrorAnswer(1000, "StatisticName is required");
        Json board;
        if (operation == "GetFriendLeaderboard") {
            std::set<std::string> ids{me};
            if (const Json* friends = Member(player, "Friends"); friends && friends->is_array())
                for (const auto& f : *friends)
                    if (f.is_string()) ids.insert(f.get<std::string>());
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
