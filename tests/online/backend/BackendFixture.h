#pragma once
// A stepped application whose backend facade talks to a local game server on loopback through the real HTTP
// client. Frames of no game time carry the answers; the batch delay is stepped on the manual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "core/startup/BaseLogicController.h"
#include "core/startup/InstancesManager.h"
#include "online/PlayfabController.h"
#include "platform/engine/scenes/Time.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/GameServer.h"
#include "support/TestSupport.h"

namespace backendtest {

class BackendFixture : public qmtest::AppTest {
protected:
    BackendFixture() {
        LogicControllersList::DisposeAll();
        PlayfabController::ResetForTests();
        InstancesManager::ResetForTests();
        InstancesManager::Container();
        server = std::make_unique<engine::services::GameServer>(dir / "state.json");
        EXPECT_TRUE(server->Start()) << server->Error();
        PlayfabController::UseBackend(server->BaseUrl(), "");
    }
    ~BackendFixture() override {
        LogicControllersList::DisposeAll();
        PlayfabController::ResetForTests();
        InstancesManager::ResetForTests();
        server->Stop();
    }
    PlayfabController* Backend() { return PlayfabController::Instance(); }

    // Frames of `dt` game time until `done` holds, letting transfers run; false after 10 s of real time.
    bool Pump(const std::function<bool()>& done, float dt = 0.f) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::net::HttpRequest::WaitForActivity(std::chrono::milliseconds(20));
            app().Step(dt);
        }
        return true;
    }
    // Every request in flight answered and delivered.
    void Settle() {
        Pump([this] { return !Backend()->Client() || Backend()->Client()->Pending() == 0; });
    }
    // Logs the device in; false when the login failed.
    bool LogIn() {
        int result = -1;
        auto c = PlayfabController::OnPlayFabLoggedIn.Add([&](bool ok) { result = ok ? 1 : 0; });
        Backend()->Login(true);
        Pump([&] { return result >= 0; });
        PlayfabController::OnPlayFabLoggedIn.Remove(c);
        return result == 1;
    }
    int Count(const std::string& operation) {
        int n = 0;
        for (const auto& r : server->Requests()) n += r.operation == operation;
        return n;
    }
    std::vector<engine::services::GameServer::Json> Bodies(const std::string& operation) {
        std::vector<engine::services::GameServer::Json> out;
        for (const auto& r : server->Requests())
            if (r.operation == operation) out.push_back(r.request);
        return out;
    }

    qmtest::TempDir dir;
    std::unique_ptr<engine::services::GameServer> server;
};

}  // namespace backendtest
