#include "platform/services/server/StorageToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/base/Base64.h"
#include "platform/net/HttpRequest.h"

namespace engine::services::server {

namespace {

constexpr const char* kTokenVersion = "2019-07-07";

std::string TokenSignature(const std::string& key, const std::string& account, const StorageScope& s) {
    const std::string text = account + "\n" + s.container + "\n" + s.blob + "\n" + s.permissions + "\n" +
                             std::to_string(s.expiresUtc) + "\n" + kTokenVersion;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), md, &len);
    return base64::Encode(std::string_view(reinterpret_cast<const char*>(md), len));
}

std::string QueryValue(const std::multimap<std::string, std::string>& query, const std::string& name) {
    const auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

}  // namespace

std::string SignStorageToken(const std::string& key, const std::string& account, const StorageScope& scope) {
    return net::FormUrlEncode({{"sv", kTokenVersion},
                               {"sr", scope.blob.empty() ? "c" : "b"},
                               {"sp", scope.permissions},
                               {"se", std::to_string(scope.expiresUtc)},
                               {"sc", scope.container},
                               {"sb", scope.blob},
                               {"sig", TokenSignature(key, account, scope)}});
}

std::optional<StorageScope> VerifyStorageToken(const std::string& key, const std::string& account,
                                               const std::multimap<std::string, std::string>& query,
                                               std::int64_t nowUtc, std::string& why) {
    const std::string sig = QueryValue(query, "sig");
    if (sig.empty()) {
        why = "the request carries no token";
        return std::nullopt;
    }
    StorageScope s;
    s.container = QueryValue(query, "sc");
    s.blob = QueryValue(query, "sb");
    s.permissions = QueryValue(query, "sp");
    const std::string expires = QueryValue(query, "se");
    if (QueryValue(query, "sv") != kTokenVersion || expires.empty() ||
        expires.find_first_not_of("0123456789") != std::string::npos || expires.size() > 12) {
        why = "the token is not of this service";
        return std::nullopt;
    }
    s.expiresUtc = std::stoll(expires);
    const std::string expected = TokenSignature(key, account, s);
    if (expected.size() != sig.size() || CRYPTO_memcmp(expected.data(), sig.data(), sig.size()) != 0) {
        why = "the token's signature does not match";
        return std::nullopt;
    }
    if (s.expiresUtc < nowUtc) {
        why = "the token has expired";
        return std::nullopt;
    }
    return s;
}

}  // namespace engine::services::server
