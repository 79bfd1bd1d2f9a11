#include "GameService.h"

#include <mutex>
#include <vector>

namespace engine::services {

namespace {
struct GameServiceState {
    std::mutex mutex;
    std::string playerId;
    bool connects = false, connected = false, hold = false;
    int attempts = 0;
    std::vector<std::function<void(bool)>> waiting;
};
GameServiceState& Service() {
    static GameServiceState s;
    return s;
}
}  // namespace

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
        s.connected = s.connects && !s.playerId.empty();
        answer = s.connected;
    }
    if (done) done(answer);
}

void GameService::Release() {
    auto& s = Service();
    std::vector<std::function<void(bool)>> waiting;
    bool answer = false;
    {
        std::lock_guard lock(s.mutex);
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

void GameService::Reset() {
    auto& s = Service();
    std::lock_guard lock(s.mutex);
    s.playerId.clear();
    s.connects = s.connected = s.hold = false;
    s.attempts = 0;
    s.waiting.clear();
}

}  // namespace engine::services
