#pragma once
// Short-lived tokens of the blob store, in the form of a service query string: the game server's function
// "GetStorageToken" signs them with the storage key (HMAC-SHA256), the blob routes check them. The client
// never holds the key; it appends the token to each request's address.
//
//   sv=2019-07-07&sr=c&sp=rcwd&se=<UTC seconds>&sc=<container>&sb=<blob>&sig=<Base64 HMAC>
// "sr" is "c" for a whole container ("sb" empty) or "b" for one blob; "sp" holds the letters of what it allows:
// r read, c create the container, w write (blob or metadata), d delete.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine::services::server {

struct StorageScope {
    std::string container;
    std::string blob;  // "": every blob of the container
    std::string permissions;
    std::int64_t expiresUtc = 0;  // seconds since 1970
};

// The query string of a token for `scope`, signed with `key` (raw bytes) for `account`.
std::string SignStorageToken(const std::string& key, const std::string& account, const StorageScope& scope);
// The scope of a token read from a request's query parameters; nullopt with `why` when it is missing, not
// signed with this key for this account, or expired at `nowUtc`.
std::optional<StorageScope> VerifyStorageToken(const std::string& key, const std::string& account,
                                               const std::multimap<std::string, std::string>& query,
                                               std::int64_t nowUtc, std::string& why);

}  // namespace engine::services::server
