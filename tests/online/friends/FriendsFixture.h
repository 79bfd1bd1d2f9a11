#pragma once
// The backend fixture with the shipped game state (its items name gifts) and helpers for other players of
// the same server: seeded records, their friendships with the logged-in player, and a player's data.
#include <string>

#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "online/backend/BackendFixture.h"

namespace friendstest {

using Json = engine::services::GameServer::Json;

class FriendsFixture : public backendtest::BackendFixture {
protected:
    FriendsFixture() {
        state_ = std::make_shared<QuillmereCGS>();
        state_->Init(false);
    }
    ~FriendsFixture() override {
        LogicControllersList::DisposeAll();
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
    }
    static inline const std::string DemoItem = "Items.Others.Acorn";

    // Logs in and seeds other players; `friendsOfMe` lists each one's tags toward the player ("" none).
    std::string LogInWith(const std::vector<std::pair<std::string, std::string>>& others) {
        EXPECT_TRUE(LogIn());
        // What the login starts (the gifts cache reads the friends, then the entries) ends before the seed: a
        // read of no friends answered before it and of entries answered after the test's writes would drop
        // a friend's entries as a stranger's.
        int idle = 0;
        Pump([&] {
            idle = !Backend()->Client() || Backend()->Client()->Pending() == 0 ? idle + 1 : 0;
            return idle >= 5;
        });
        const std::string me = Backend()->PlayFabID();
        Json players = Json::array();
        for (const auto& [id, tag] : others) {
            Json p{{"PlayFabId", id}, {"DisplayName", "Name of " + id}, {"Level", 7}};
            if (tag != "-")
                p["Friends"] =
                    Json::array({{{"PlayFabId", me}, {"Tags", tag.empty() ? Json::array() : Json::array({tag})}}});
            players.push_back(std::move(p));
        }
        server->Seed({{"players", players}});
        return me;
    }
    Json DataOf(const std::string& id) { return server->State()["players"][id]["Data"]; }
    std::vector<Json> Scripts(const std::string& name) {
        std::vector<Json> out;
        for (const auto& b : Bodies("ExecuteCloudScript"))
            if (b.value("FunctionName", "") == name) out.push_back(b);
        return out;
    }

    std::shared_ptr<QuillmereCGS> state_;
};

}  // namespace friendstest
