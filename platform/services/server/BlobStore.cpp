/*
 * Serves blobs over HTTP from one file per blob, and signs the tokens that open them. A request
 * reaches a single handler, which names the operation, applies the test hooks, checks the token,
 * and only then takes the state lock for the work on disk. The lock stays held until the answer is
 * built, so reading a blob, testing its ETag and replacing it form one step. Seeding writes the
 * same file format under the same lock, and leaves a marker beside each blob that deletion does
 * not touch. What the token function grants and what the request handler accepts must be changed
 * together.
 */
#include "platform/services/server/BlobStore.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/services/BlobClient.h"
#include "platform/services/GameServer.h"
#include "platform/services/server/StorageToken.h"

namespace engine::services::server {

namespace {

using Json = GameServer::Json;
// The first 8 bytes of a blob file. Its newline is part of the mark, so the header line starts at
// offset 8.
constexpr const char* kBlobMagic = "QMBLOB1\n";
constexpr const char* kPromoCodesContainer = "promocodes";

// One blob as held in memory. Everything but `bytes` goes into the JSON header line of its file,
// and the ETag keeps its surrounding quotes both there and on the wire.
struct StoredBlob {
    std::string contentType;
    std::string etag;
    std::string lastModified;
    std::map<std::string, std::string> metadata;
    std::string bytes;
};

std::int64_t BlobNowUtc() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The date form HTTP headers use, such as "Thu, 01 Jan 1970 00:00:00 GMT" (29 characters, well
// inside the buffer). gmtime_r fills a local struct, so requests on several threads do not share
// one result.
std::string BlobHttpDateNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buf;
}

// A new quoted tag: the clock in nanoseconds in hexadecimal, then four digits of a counter. The
// counter separates tags made at the same clock reading, and being atomic it needs no lock; it
// wraps after 65536 tags, by which time the clock has moved on.
std::string NewEtag() {
    static std::atomic<unsigned> counter{0};
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    char buf[48];
    std::snprintf(buf, sizeof buf, "\"0x%llX%04X\"", static_cast<unsigned long long>(ns), counter++ & 0xFFFF);
    return buf;
}

// A blob name as a file name: everything but letters, digits, '-' and '_' escaped, so no name reaches
// outside its container's folder.
std::string BlobFileName(const std::string& blob) {
    // With `c` unsigned, both nibbles index this table within 0 to 15, also for bytes above 0x7F.
    // "g1.txt" becomes "g1%2Etxt.blob" and "a/b" becomes "a%2Fb.blob". As '%' is itself escaped,
    // two different names cannot give the same file name.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : blob) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + ".blob";
}

// Splits a file into mark, header line and bytes. None is returned both for a file that cannot be
// read and for a damaged one; `why` is filled for a wrong mark or a missing header end, which lets
// the caller log damage and stay quiet about a blob that is simply absent.
std::optional<StoredBlob> ReadBlobFile(const std::string& path, std::string& why) {
    const auto text = files::ReadAll(path);
    if (!text) return std::nullopt;
    const std::size_t magic = std::strlen(kBlobMagic);
    // The search starts behind the mark's own newline, so it finds the end of the JSON line. A
    // file shorter than the mark gives npos here and is refused below.
    const std::size_t end = text->find('\n', magic);
    if (text->compare(0, magic, kBlobMagic) != 0 || end == std::string::npos) {
        why = "it is not a blob file";
        return std::nullopt;
    }
    const Json head = GameServer::ParseBounded(std::string_view(*text).substr(magic, end - magic), &why);
    if (head.is_discarded() || !head.is_object()) return std::nullopt;
    StoredBlob b;
    b.contentType = head.value("contentType", "application/octet-stream");
    b.etag = head.value("etag", "");
    b.lastModified = head.value("lastModified", "");
    if (const auto m = head.find("metadata"); m != head.end() && m->is_object())
        for (const auto& [k, v] : m->items())
            if (v.is_string()) b.metadata[k] = v.get<std::string>();
    // Everything after the header's newline, taken as it is: newlines and zero bytes within the
    // blob need no escaping because only the first newline after the mark separates.
    b.bytes = text->substr(end + 1);
    return b;
}

// The counterpart of ReadBlobFile. The header must stay on one line: dump() without an indent
// writes no line breaks and escapes those inside strings, so the reader's search for the first
// newline holds.
bool WriteBlobFile(const std::string& path, const StoredBlob& b, std::string& why) {
    Json head{{"contentType", b.contentType}, {"etag", b.etag}, {"lastModified", b.lastModified}};
    head["metadata"] = Json::object();
    for (const auto& [k, v] : b.metadata) head["metadata"][k] = v;
    std::string text = kBlobMagic + head.dump() + "\n";
    text += b.bytes;
    return files::WriteAtomic(path, text, &why, true);
}

struct BlobRoute {
    std::string container;
    std::string blob;  // "" for a container request
};

// Headers shared by successes and errors. The request id is a fresh tag without its opening quote,
// cut to 18 characters.
void ServiceHeaders(httplib::Response& res) {
    res.set_header("x-ms-version", "2019-07-07");
    res.set_header("x-ms-request-id", NewEtag().substr(1, 18));
    res.set_header("Date", BlobHttpDateNow());
}

// Fills in a complete error answer. Serve returns the call's void result directly, so a refusal
// also ends the request.
void BlobError(httplib::Response& res, int status, const std::string& code, const std::string& message) {
    res.status = status;
    ServiceHeaders(res);
    res.set_header("x-ms-error-code", code);
    res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?><Error><Code>" + code + "</Code><Message>" + message +
                        "</Message></Error>",
                    "application/xml");
}

void BlobHeaders(httplib::Response& res, const StoredBlob& b) {
    ServiceHeaders(res);
    res.set_header("ETag", b.etag);
    res.set_header("Last-Modified", b.lastModified);
    res.set_header("x-ms-blob-type", "BlockBlob");
    for (const auto& [k, v] : b.metadata) res.set_header("x-ms-meta-" + k, v);
}

// Collects the metadata of a request, with names in lower case because header names may come in
// any case: "X-Ms-Meta-Count: 3" gives {"count": "3"}. The prefix is 10 characters long and a
// header with nothing behind it is ignored.
std::map<std::string, std::string> MetadataHeaders(const httplib::Request& req) {
    std::map<std::string, std::string> m;
    for (const auto& [k, v] : req.headers) {
        std::string name = k;
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name.size() > 10 && name.compare(0, 10, "x-ms-meta-") == 0) m[name.substr(10)] = v;
    }
    return m;
}

// 412 when a condition of the request does not hold for `existing` (null: no such blob).
bool ConditionHolds(const httplib::Request& req, const StoredBlob* existing) {
    // Only the "*" form is tested, meaning "create, do not replace"; another value of this header
    // has no effect.
    if (req.has_header("If-None-Match") && req.get_header_value("If-None-Match") == "*" && existing) return false;
    // The tag is compared as one whole string, quotes included. A missing blob fails even for "*",
    // so a conditional write cannot bring back a blob deleted in the meantime.
    if (req.has_header("If-Match")) {
        const std::string want = req.get_header_value("If-Match");
        if (!existing || (want != "*" && want != existing->etag)) return false;
    }
    return true;
}

class BlobService {
public:
    // Leftover temporaries are cleared here, before InstallBlobStore adds the routes that use this
    // object.
    explicit BlobService(GameServer& s) : server_(s), root_(BlobsFolder(s.BackendDir())) { RemoveBlobTemporaries(); }

    // Handles one request from start to end. The order of the checks decides which error a client
    // sees: unknown operation, test hooks, account, token, container, condition, then the missing
    // blob.
    void Serve(const std::string& method, const httplib::Request& req, httplib::Response& res) {
        const std::string account = req.matches[1];
        // A container request leaves the pattern's third group unmatched, which converts to an
        // empty blob name.
        BlobRoute route{req.matches[2], req.matches.size() > 3 ? std::string(req.matches[3]) : std::string()};
        const std::string op = Operation(method, req, route);
        if (op.empty()) return BlobError(res, 400, "UnsupportedHttpVerb", "The operation is not served");
        // Recorded before the token is checked, so refused requests appear in the record as well;
        // an operation that is not served does not.
        server_.Record(op, Json{{"container", route.container}, {"blob", route.blob}, {"bytes", req.body.size()}});
        // A copy, so that one request sees the same hooks throughout. The delay below sleeps
        // before the state lock is taken and does not hold up other requests.
        const GameServer::TestHooks hooks = server_.HooksCopy();
        if (const auto d = hooks.delaysMs.find(op); d != hooks.delaysMs.end())
            std::this_thread::sleep_for(std::chrono::milliseconds(d->second));
        if (hooks.blobDrops.count(op)) {
            // Headers announce a body that never comes: the client sees the connection end early.
            res.set_content_provider(64, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (const auto s = hooks.blobStatuses.find(op); s != hooks.blobStatuses.end())
            return BlobError(res, s->second,
                             s->second == 403   ? "AuthenticationFailed"
                             : s->second == 503 ? "ServerBusy"
                                                : "InternalError",
                             "The test asked for " + std::to_string(s->second));
        if (account != server_.StorageAccount())
            return BlobError(res, 400, "InvalidUri", "No such account on this server");
        std::string why;
        std::multimap<std::string, std::string> query(req.params.begin(), req.params.end());
        const auto scope =
            VerifyStorageToken(server_.StorageKey(), account, route.container, route.blob, query, BlobNowUtc(), why);
        // An account token only creates containers; a container's token cannot create its container.
        const bool fits = scope && (scope->account ? op == "CreateContainer" : op != "CreateContainer") &&
                          scope->permissions.find(Permission(op)) != std::string::npos;
        // Example: a player's own token carries "rcwd", yet CreateContainer with it is refused,
        // because that operation asks for an account token whatever the letters say. A token that
        // failed verification answers with `why`; one that is valid but too narrow answers with
        // the mismatch code.
        if (!fits)
            return BlobError(res, 403, scope ? "AuthorizationPermissionMismatch" : "AuthenticationFailed",
                             scope ? "The token does not allow this request" : "The request is refused: " + why);
        // A player's token names one promo code: it reads, counts down (metadata) and deletes that code, but
        // only the container-wide developer token writes a code's text.
        if (route.container == kPromoCodesContainer && op == "PutBlob" && !scope->blob.empty())
            return BlobError(res, 403, "AuthorizationPermissionMismatch", "Promo codes are written by developers");

        // Held to the end of the function. Two clients that both send If-Match with the tag they
        // read cannot both win: the first write changes the tag, and the second then reads the new
        // one and gets 412.
        auto lock = server_.LockState();
        const std::string folder = root_ + "/" + route.container;
        if (op == "CreateContainer") {
            if (files::IsDirectory(folder)) return BlobError(res, 409, "ContainerAlreadyExists", "It exists");
            if (!files::CreateDirectories(folder, &why)) return BlobError(res, 500, "InternalError", why);
            res.status = 201;
            ServiceHeaders(res);
            res.set_header("ETag", NewEtag());
            return;
        }
        // The promo codes' container is the server's own, made by the first code written (no token creates it).
        if (op == "PutBlob" && route.container == kPromoCodesContainer && !files::IsDirectory(folder) &&
            !files::CreateDirectories(folder, &why))
            return BlobError(res, 500, "InternalError", why);
        // Apart from the promo codes, a container must have been created by its own request before
        // a blob can be put into it.
        if (!files::IsDirectory(folder)) return BlobError(res, 404, "ContainerNotFound", "No such container");
        const std::string path = folder + "/" + BlobFileName(route.blob);
        std::optional<StoredBlob> existing = ReadBlobFile(path, why);
        // A damaged file is logged and then treated as absent: a read answers 404, while an
        // unconditional PutBlob may replace it. `why` is cleared because later steps use it for
        // their own errors.
        if (!existing && !why.empty()) {
            Debug::LogError("Game server: the blob " + path + " cannot be read (" + why + "); it counts as missing");
            why.clear();
        }
        // Tested before the 404 below, so If-Match on a missing blob answers 412 rather than
        // BlobNotFound.
        if (!ConditionHolds(req, existing ? &*existing : nullptr))
            return BlobError(res, 412, "ConditionNotMet", "The condition of the request does not hold");
        if (op == "PutBlob") {
            if (req.get_header_value("x-ms-blob-type") != "BlockBlob")
                return BlobError(res, 400, "InvalidHeaderValue", "Only block blobs are served");
            // A put replaces the whole blob. Nothing is carried over from the existing one, so a
            // put without metadata headers leaves the blob with no metadata.
            StoredBlob b;
            b.contentType =
                req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "application/octet-stream";
            b.etag = NewEtag();
            b.lastModified = BlobHttpDateNow();
            b.metadata = MetadataHeaders(req);
            b.bytes = req.body;
            if (!WriteBlobFile(path, b, why)) return BlobError(res, 500, "InternalError", why);
            res.status = 201;
            ServiceHeaders(res);
            res.set_header("ETag", b.etag);
            res.set_header("Last-Modified", b.lastModified);
            return;
        }
        // PutBlob has returned by now; the remaining operations need a blob that is there.
        if (!existing) return BlobError(res, 404, "BlobNotFound", "The specified blob does not exist.");
        if (op == "GetBlob") {
            BlobHeaders(res, *existing);
            res.status = 200;
            res.set_content(existing->bytes, existing->contentType);
        } else if (op == "GetBlobMetadata") {
            BlobHeaders(res, *existing);
            res.status = 200;
        } else if (op == "SetBlobMetadata") {
            // The bytes stay and the metadata set is replaced, so a name the request leaves out is
            // gone. The new ETag makes a concurrent writer's If-Match fail, which keeps a count
            // held in the metadata from being lowered twice from the same value.
            existing->metadata = MetadataHeaders(req);
            existing->etag = NewEtag();
            existing->lastModified = BlobHttpDateNow();
            if (!WriteBlobFile(path, *existing, why)) return BlobError(res, 500, "InternalError", why);
            res.status = 200;
            ServiceHeaders(res);
            res.set_header("ETag", existing->etag);
        } else if (op == "DeleteBlob") {
            // Only the blob's file goes. A ".seeded" marker beside it stays, and that is what
            // stops SeedBlobs from placing the blob again.
            if (!files::Remove(path)) return BlobError(res, 500, "InternalError", "The blob cannot be removed");
            res.status = 202;
            ServiceHeaders(res);
        }
    }

private:
    // Names the operation from the method and the two query parameters, or gives "" for what is
    // not served. The names returned here are also the keys of the test hooks and the input of
    // Permission, so renaming one affects all three.
    static std::string Operation(const std::string& method, const httplib::Request& req, const BlobRoute& r) {
        const std::string restype = req.get_param_value("restype"), comp = req.get_param_value("comp");
        if (r.blob.empty()) return method == "PUT" && restype == "container" ? "CreateContainer" : "";
        if (comp == "metadata") {
            if (method == "GET" || method == "HEAD") return "GetBlobMetadata";
            return method == "PUT" ? "SetBlobMetadata" : "";
        }
        if (!comp.empty() || !restype.empty()) return "";
        if (method == "PUT") return "PutBlob";
        if (method == "GET") return "GetBlob";
        // A HEAD needs no bytes, so it takes the metadata path, with or without comp=metadata.
        if (method == "HEAD") return "GetBlobMetadata";
        if (method == "DELETE") return "DeleteBlob";
        return "";
    }
    // The letter a token must carry for the operation. Both reads fall through to 'r', and so
    // would an operation added without a line here, even one that writes.
    static char Permission(const std::string& op) {
        if (op == "CreateContainer") return 'c';
        if (op == "PutBlob" || op == "SetBlobMetadata") return 'w';
        if (op == "DeleteBlob") return 'd';
        return 'r';
    }
    // Writes a kill cut short left "<blob>.tmp<pid>_<n>" beside the blob; the blob itself is whole.
    void RemoveBlobTemporaries() {
        // The error_code forms do not throw: on a first start without the blobs folder the loop
        // simply has nothing to visit.
        std::error_code ec;
        for (const auto& c : std::filesystem::directory_iterator(root_, ec))
            for (const auto& f : std::filesystem::directory_iterator(c.path(), ec))
                if (f.path().filename().string().find(".blob.tmp") != std::string::npos)
                    std::filesystem::remove(f.path(), ec);
    }

    GameServer& server_;
    std::string root_;
};

// Containers a player may use besides its own: one blob at a time, named by the request.
bool SharedContainer(const std::string& c) { return c == kPromoCodesContainer || c == "chat"; }

}  // namespace

// Places the seed's blobs with the same checks on names, metadata and size for each entry. A bad
// entry is logged and skipped, and the rest still go in.
void SeedBlobs(GameServer& server, const GameServer::Json& seed) {
    const auto blobs = seed.is_object() ? seed.find("blobs") : seed.end();
    if (!seed.is_object() || blobs == seed.end()) return;
    if (!blobs->is_array()) {
        Debug::LogError("Game server: the seed's \"blobs\" is not a list; no blob is seeded");
        return;
    }
    const std::string root = BlobsFolder(server.BackendDir());
    // Taken once for the whole list, so no request sees the store half seeded.
    auto lock = server.LockState();
    for (const auto& entry : *blobs) {
        const std::string container = entry.is_object() ? entry.value("container", "") : std::string();
        const std::string name = entry.is_object() ? entry.value("name", "") : std::string();
        const auto text = entry.is_object() ? entry.find("text") : entry.end();
        if (!BlobClient::ValidContainerName(container) || name.empty() || text == entry.end() || !text->is_string()) {
            Debug::LogError("Game server: a seeded blob needs a container, a name and a text; one is skipped");
            continue;
        }
        StoredBlob b;
        b.contentType = entry.value("contentType", "text/plain; charset=UTF-8");
        b.etag = NewEtag();
        b.lastModified = BlobHttpDateNow();
        b.bytes = text->get<std::string>();
        // Metadata values are strings in the store, so a number or flag in the seed is kept as its
        // JSON text: 3 becomes "3".
        if (const auto m = entry.find("metadata"); m != entry.end() && m->is_object())
            for (const auto& [k, v] : m->items()) b.metadata[k] = v.is_string() ? v.get<std::string>() : v.dump();
        if (!BlobClient::ValidMetadata(b.metadata) || b.bytes.size() > kMaxBlobBytes) {
            Debug::LogError("Game server: the seeded blob " + container + "/" + name +
                            " has metadata or a size the store refuses; it is skipped");
            continue;
        }
        // A seed places a blob once per backend folder: a code redeemed to its end does not come back at the
        // next start with the same seed.
        const std::string folder = root + "/" + container, path = folder + "/" + BlobFileName(name);
        // For "g1.txt" this is "g1%2Etxt.blob.seeded". The name does not contain ".blob.tmp", so
        // the cleanup of temporaries leaves it alone.
        const std::string marker = path + ".seeded";
        std::string why;
        if (files::Exists(marker)) continue;
        // The marker comes last: if the process ends or a write fails before it, the next start
        // places the blob again. In the other order a blob could be marked as placed without ever
        // being written.
        if (!files::CreateDirectories(folder, &why) || !WriteBlobFile(path, b, why) ||
            !files::WriteAtomic(marker, "", &why, true)) {
            Debug::LogError("Game server: the seeded blob " + container + "/" + name + " cannot be written: " + why);
            continue;
        }
    }
}

std::string BlobsFolder(const std::string& backendDir) { return (backendDir.empty() ? "." : backendDir) + "/Blobs"; }

void InstallBlobStore(httplib::Server& http, GameServer& server) {
    // The handler's copies share ownership of the service, so it lives as long as the routes do.
    auto service = std::make_shared<BlobService>(server);
    // Groups: account, container, optional blob. "/acct/chat/g1.txt" gives "acct", "chat",
    // "g1.txt". A blob name may contain slashes, which BlobFileName escapes; a container name may
    // not.
    const std::string pattern = R"(/([a-z0-9]+)/([^/?]+)(?:/([^?]+))?)";
    // A HEAD reaches the GET route (httplib answers it without the body); req.method tells them apart.
    auto handler = [service](const httplib::Request& req, httplib::Response& res) {
        service->Serve(req.method, req, res);
    };
    http.Put(pattern, handler);
    http.Get(pattern, handler);
    http.Delete(pattern, handler);
    // {"Container": "promocodes", "Developer": true}: the whole container, when the server allows it.
    // {} or {"Container": "chat", "Blob": "g1.txt"}: a token for the caller's own container (its id in lower
    // case), or for one blob of a shared container.
    GameServer::RegisterScript("GetStorageToken", [](GameServer::CallContext& call, const Json& parameter) -> Json {
        if (!call.server) throw GameServer::ScriptError{"the blob store is not served here", ""};
        StorageScope scope;
        // A parameter that is no object counts as {}, so it yields a token for the caller's own
        // container.
        const std::string container = parameter.is_object() ? parameter.value("Container", "") : std::string();
        if (container.empty()) {
            scope.container = call.playFabId;
            for (auto& c : scope.container) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            scope.permissions = "rcwd";
        } else if (parameter.value("Developer", false)) {
            // Writing promo codes is a developer's tool; only a server set up for it signs the container.
            if (container != kPromoCodesContainer || !call.server->DeveloperTokens())
                throw GameServer::ScriptError{"this server gives no developer tokens", ""};
            scope.container = container;
            scope.permissions = "rcwd";
        } else {
            // The container is named by the caller here, so the token is narrowed to a single
            // blob.
            scope.container = container;
            scope.blob = parameter.value("Blob", "");
            // Any player's picture may be read; only its owner writes it.
            const bool picture = scope.blob == "avatar.png";
            // A container that is not shared passes only for "avatar.png", and then with "r"
            // alone; an empty blob name is refused because it would not limit the token to one
            // blob.
            if ((!SharedContainer(container) && !picture) || scope.blob.empty())
                throw GameServer::ScriptError{"tokens are given for the caller's container or a shared blob", ""};
            // The 'w' for a promo code lets SetBlobMetadata count it down; Serve refuses PutBlob
            // to a token that names a blob, so the code's text stays as it was written.
            scope.permissions = !SharedContainer(container) ? "r" : container == kPromoCodesContainer ? "rwd" : "rcwd";
        }
        // Both tokens of an answer share this time: 900 seconds from now.
        scope.expiresUtc = BlobNowUtc() + kStorageTokenSeconds;
        Json answer{{"Token", SignStorageToken(call.server->StorageKey(), call.server->StorageAccount(), scope)},
                    {"Expires", scope.expiresUtc}};
        // Its own container is made by the player: a token that only creates containers.
        if (container.empty())
            answer["CreateToken"] =
                SignContainerCreationToken(call.server->StorageKey(), call.server->StorageAccount(), scope.expiresUtc);
        return answer;
    });
}

}  // namespace engine::services::server
