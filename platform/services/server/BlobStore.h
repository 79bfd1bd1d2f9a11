#pragma once
// The game server's blob store: a cloud blob service's REST subset under "/<account>/<container>/<blob>" on
// the server's port, and the function "GetStorageToken" that signs the tokens its requests carry.
//
// The web folder's "/web/" routes come before these (WebFiles.h).
// Operations: Create Container (PUT ?restype=container: 201, 409 when there), Put Blob (PUT, block blobs,
// "x-ms-meta-*" headers as its metadata: 201), Get Blob (GET: 200 with the bytes and metadata headers), Get
// Blob Metadata (GET or HEAD ?comp=metadata: 200), Set Blob Metadata (PUT ?comp=metadata, replacing the
// whole set: 200), Delete Blob (DELETE: 202). A missing blob or container answers 404 with the service's
// headers ("x-ms-error-code" and the rest); If-Match with an ETag and If-None-Match: * answer 412 when they
// do not hold; a request whose token does not allow it answers 403.
//
// Blobs live in "Blobs/" of the backend folder, one file per blob holding its metadata and its bytes, so
// that a write replaces both together by a rename (flushed first); every operation runs under the server's
// state lock. The test hooks answer an operation with a chosen status, drop its connection or delay it.
#include <string>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace engine::services {
class GameServer;
}

namespace engine::services::server {

// The largest blob the store takes, in bytes.
constexpr std::size_t kMaxBlobBytes = std::size_t{32} << 20;
// Seconds a token of "GetStorageToken" is good for.
constexpr int kStorageTokenSeconds = 15 * 60;

// Adds the routes to `http` and the function to the script registry; `server` outlives the routes.
void InstallBlobStore(httplib::Server& http, GameServer& server);
// Places the seed's "blobs" ({"container", "name", "text", "contentType", "metadata": {k: v}}) that this
// backend folder has not had from a seed before; bad entries are logged and skipped.
void SeedBlobs(GameServer& server, const nlohmann::json& seed);
// The folder the blobs of a backend folder live in.
std::string BlobsFolder(const std::string& backendDir);

}  // namespace engine::services::server
