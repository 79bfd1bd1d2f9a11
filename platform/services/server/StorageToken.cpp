/*
 * Builds and checks the signed query strings that grant access to the blob store for a limited
 * time. Signing joins the granted fields into a fixed text, takes its keyed hash and sends the
 * fields beside it. Checking rebuilds the same text from the query and the addressed resource,
 * then compares hashes. Both directions share the two text builders, so a change to a field or
 * line break there changes signing and checking together.
 */
#include "platform/services/server/StorageToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <ctime>

#include "platform/base/Base64.h"
#include "platform/net/HttpRequest.h"

namespace engine::services::server {

namespace {

// Goes into the signed text as well as the "sv" field, and a token with another value is refused
// before its hash is computed.
constexpr const char* kTokenVersion = "2019-07-07";

// The raw digest is 32 bytes for SHA-256. It is encoded as Base64 so it can travel in a query and
// be compared as text.
std::string TokenHmac(const std::string& key, const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), md, &len);
    return base64::Encode(std::string_view(reinterpret_cast<const char*>(md), len));
}

// Formats in UTC whatever the machine's time zone: 0 gives "1970-01-01T00:00:00Z".
std::string IsoTime(std::int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::optional<std::int64_t> ParseIsoTime(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
    // strptime returns the first unread character, so text after the "Z" is refused too. timegm
    // then reads the fields as UTC, the inverse of IsoTime.
    if (!end || *end) return std::nullopt;
    return static_cast<std::int64_t>(timegm(&tm));
}

// The fields the service signs, in its order.
std::string ServiceText(const std::string& account, const std::string& container, const std::string& blob,
                        const std::string& resource, const std::string& permissions, const std::string& expiry) {
    // For account "a", container "c1" and blob "x" this is "/blob/a/c1/x"; without a blob it ends
    // at "/blob/a/c1".
    const std::string canonical = "/blob/" + account + "/" + container + (blob.empty() ? "" : "/" + blob);
    // The runs of line breaks stand for optional fields left empty. Each keeps its line, so
    // removing one shifts the later fields and changes the hash.
    return permissions + "\n\n" + expiry + "\n" + canonical + "\n\n\n\n" + kTokenVersion + "\n" + resource +
           "\n\n\n\n\n\n";
}

// The fixed "b" and "c" lines are the "ss" and "srt" values, which is why verification insists on
// exactly those two.
std::string AccountText(const std::string& account, const std::string& permissions, const std::string& expiry) {
    return account + "\n" + permissions + "\nb\nc\n\n" + expiry + "\n\n\n" + kTokenVersion + "\n";
}

std::string QueryValue(const std::multimap<std::string, std::string>& query, const std::string& name) {
    const auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

bool SameSignature(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string SignStorageToken(const std::string& key, const std::string& account, const StorageScope& scope) {
    const std::string resource = scope.blob.empty() ? "c" : "b";
    // Formatted once, so the signed text and the "se" field hold the same characters; verification
    // hashes the field as received.
    const std::string expiry = IsoTime(scope.expiresUtc);
    return net::FormUrlEncode({{"sv", kTokenVersion},
                               {"sr", resource},
                               {"sp", scope.permissions},
                               {"se", expiry},
                               {"sig", TokenHmac(key, ServiceText(account, scope.container, scope.blob, resource,
                                                                  scope.permissions, expiry))}});
}

std::string SignContainerCreationToken(const std::string& key, const std::string& account, std::int64_t expiresUtc) {
    const std::string expiry = IsoTime(expiresUtc);
    return net::FormUrlEncode({{"sv", kTokenVersion},
                               {"ss", "b"},
                               {"srt", "c"},
                               {"sp", "c"},
                               {"se", expiry},
                               {"sig", TokenHmac(key, AccountText(account, "c", expiry))}});
}

std::optional<StorageScope> VerifyStorageToken(const std::string& key, const std::string& account,
                                               const std::string& container, const std::string& blob,
                                               const std::multimap<std::string, std::string>& query,
                                               std::int64_t nowUtc, std::string& why) {
    const std::string sig = QueryValue(query, "sig");
    if (sig.empty()) {
        why = "the request carries no token";
        return std::nullopt;
    }
    // The expiry is kept as text for the hash and parsed only for the time comparison.
    const std::string expiry = QueryValue(query, "se"), permissions = QueryValue(query, "sp");
    const auto expires = ParseIsoTime(expiry);
    if (QueryValue(query, "sv") != kTokenVersion || !expires) {
        why = "the token is not of this service";
        return std::nullopt;
    }
    StorageScope s;
    s.permissions = permissions;
    s.expiresUtc = *expires;
    std::string expected;
    // Either account field selects the account form; otherwise the token is read as a service
    // signature.
    if (query.count("ss") || query.count("srt")) {
        s.account = true;
        if (QueryValue(query, "ss") != "b" || QueryValue(query, "srt") != "c") {
            why = "the account token is not one for containers";
            return std::nullopt;
        }
        expected = TokenHmac(key, AccountText(account, permissions, expiry));
    } else {
        const std::string resource = QueryValue(query, "sr");
        if (resource != "c" && resource != "b") {
            why = "the token names no container or blob";
            return std::nullopt;
        }
        s.container = container;
        // A container token is hashed without the blob, so it fits every blob there. A blob token
        // is hashed with the addressed blob, so one signed for "x" fails at "y".
        s.blob = resource == "b" ? blob : "";
        expected = TokenHmac(key, ServiceText(account, container, s.blob, resource, permissions, expiry));
    }
    if (!SameSignature(expected, sig)) {
        why = "the token's signature does not match";
        return std::nullopt;
    }
    // Checked after the signature, so "expired" is reported only for a token that was signed with
    // this key. The last second still counts: expiry 1000 passes at 1000 and fails at 1001.
    if (s.expiresUtc < nowUtc) {
        why = "the token has expired";
        return std::nullopt;
    }
    // The permissions are returned as signed; comparing them with the requested operation is left
    // to the caller.
    return s;
}

}  // namespace engine::services::server
