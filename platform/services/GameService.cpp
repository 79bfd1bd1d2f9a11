/*
 * Simulates a platform sign-in with one process-wide state behind a mutex. The settings (player
 * id, whether connections succeed, hold, signing key) decide what an attempt yields, and its
 * outcome stays in `connected`, which gates both the player id and the identity proof. An attempt
 * is answered at once or queued while answers are held, until Release settles the queue. Callbacks
 * run after the mutex is given up, since it is not recursive and a callback may call the service
 * again.
 */
#include "GameService.h"

#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <chrono>
#include <mutex>
#include <vector>

namespace engine::services {

namespace {
struct GameServiceState {
    std::mutex mutex;
    std::string playerId, signingKey;
    bool connects = false, connected = false, hold = false;
    int attempts = 0;
    // Callbacks of held attempts; IsConnecting is true exactly while this is not empty.
    std::vector<std::function<void(bool)>> waiting;
};
GameServiceState& Service() {
    static GameServiceState s;
    return s;
}
}  // namespace

// A held attempt is counted too, but leaves `connected` as it was until Release.
void GameService::Connect(std::function<void(bool)> done) {
    auto& s = Service();
    bool answer = false;
    {
        std::lock_guard lock(s.mutex);
        ++s.attempts;
        if (s.hold) {
            s.waiting.push_back(std::move(done));
            return;
        }
        // Success needs both the setting and an id: with `connects` true and an empty id the
        // answer is false. A refused attempt also ends an earlier sign-in.
        s.connected = s.connects && !s.playerId.empty();
        answer = s.connected;
    }
    if (done) done(answer);
}

// Judges the held attempts by the settings at this moment, not those at Connect, and gives them
// all the same answer. Holding stays on, so later attempts queue again.
void GameService::Release() {
    auto& s = Service();
    std::vector<std::function<void(bool)>> waiting;
    bool answer = false;
    {
        std::lock_guard lock(s.mutex);
        // Emptying the queue by a swap lets a callback call Connect, which may queue anew, without
        // disturbing the loop below.
        waiting.swap(s.waiting);
        if (waiting.empty()) return;
        s.connected = s.connects && !s.playerId.empty();
        answer = s.connected;
    }
    for (auto& done : waiting)
        if (done) done(answer);
}

void GameService::Disconnect() {
    std::lock_guard lock(Service().mutex);
    Service().connected = false;
}

bool GameService::IsConnected() {
    std::lock_guard lock(Service().mutex);
    return Service().connected;
}

bool GameService::IsConnecting() {
    std::lock_guard lock(Service().mutex);
    return !Service().waiting.empty();
}

std::string GameService::LocalPlayerId() {
    std::lock_guard lock(Service().mutex);
    return Service().connected ? Service().playerId : std::string();
}

void GameService::SetLocalPlayerId(std::string id) {
    std::lock_guard lock(Service().mutex);
    Service().playerId = std::move(id);
}

void GameService::SetConnects(bool connects) {
    std::lock_guard lock(Service().mutex);
    Service().connects = connects;
}

void GameService::SetHoldAnswers(bool hold) {
    std::lock_guard lock(Service().mutex);
    Service().hold = hold;
}

int GameService::Attempts() {
    std::lock_guard lock(Service().mutex);
    return Service().attempts;
}

// Joins the fields with newlines in a fixed order, so signer and checker must pass the same texts.
// The 32-byte digest becomes 64 hex digits.
std::string GameService::Sign(const std::string& key, const std::string& playerId, const std::string& salt,
                              const std::string& timestamp) {
    const std::string message = playerId + "\n" + salt + "\n" + timestamp;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), md, &len);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first: byte 0xAF gives "af".
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

GameService::Proof GameService::IdentityProof() {
    std::string id, key;
    {
        std::lock_guard lock(Service().mutex);
        if (!Service().connected) return {};
        id = Service().playerId;
        key = Service().signingKey;
    }
    // Without an id or key there is nothing to prove, so the proof stays empty, as it does when
    // the random source fails.
    if (id.empty() || key.empty()) return {};
    unsigned char bytes[12];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    static const char* hex = "0123456789abcdef";
    // 12 random bytes make a salt of 24 hex digits, so two proofs within the same second still
    // differ.
    std::string salt;
    for (const unsigned char b : bytes) {
        salt += hex[b >> 4];
        salt += hex[b & 15];
    }
    const std::string timestamp = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    return {id, salt, timestamp, Sign(key, id, salt, timestamp)};
}

void GameService::SetSigningKey(std::string key) {
    std::lock_guard lock(Service().mutex);
    Service().signingKey = std::move(key);
}

// Held callbacks are dropped without being called.
void GameService::Reset() {
    auto& s = Service();
    std::lock_guard lock(s.mutex);
    s.playerId.clear();
    s.signingKey.clear();
    s.connects = s.connected = s.hold = false;
    s.attempts = 0;
    s.waiting.clear();
}

}  // namespace engine::services
