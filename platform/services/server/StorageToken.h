#pragma once
// Short-lived tokens of the blob store, in the cloud blob service's own shared access signature forms (service
// version 2019-07-07), so that the same client speaks to the game server and to the service's emulator:
//   - a service signature for one container (sr=c) or one blob (sr=b): sv, sr, sp, se, sig;
//   - an account signature that only creates containers (ss=b, srt=c, sp=c): sv, ss, srt, sp, se, sig.
// The game server's function "GetStorageToken" signs them with the storage key (HMAC-SHA256); the blob routes
// check them. The client never holds the key; it appends a token to each request's address. Permission
// letters: r read, c create, w write (blob or metadata), d delete.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine::services::server {

struct StorageScope {
    std::string container;  // "" in an account signature: any container
    std::string blob;       // "": every blob of the container
    std::string permissions;
    std::int64_t expiresUtc = 0;  // seconds since 1970
    bool account = false;         // an account signature (creating containers)
};

// The query string of a service signature for `scope` (its container, and its blob when given).
std::string SignStorageToken(const std::string& key, const std::string& account, const StorageScope& scope);
// The query string of an account signature that creates containers until `expiresUtc`.
std::string SignContainerCreationToken(const std::string& key, const std::string& account, std::int64_t expiresUtc);
// The scope of a request's token for the resource it addresses (`container`, `blob` "" for the container);
// nullopt with `why` when it is missing, not signed with this key for this account and resource, or expired.
std::optional<StorageScope> VerifyStorageToken(const std::string& key, const std::string& account,
                                               const std::string& container, const std::string& blob,
                                               const std::multimap<std::string, std::string>& query,
                                               std::int64_t nowUtc, std::string& why);

}  // namespace engine::services::server
