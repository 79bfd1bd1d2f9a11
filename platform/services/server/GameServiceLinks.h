#pragma once
// The game server's links between accounts and platform game-service ids (Game Center): one id belongs to
// at most one account and an account holds at most one id. The state keeps the owner of each id under
// "gameCenterLinks" and the account's id in its player record ("GameCenterId").
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::services::server {

struct LinkOutcome {
    int errorCode = 0;  // 0: done
    std::string message;
    std::vector<std::vector<std::string>> touched;  // state paths the change wrote
};

// Whether the request carries the game service's proof ("Salt", "Timestamp", "Signature") that `id` signed
// in, under `key`; never without a key.
bool GameCenterProofHolds(const std::string& key, const nlohmann::json& request, const std::string& id);
// The account that owns the id; "" when none does.
std::string GameCenterOwner(const nlohmann::json& state, const std::string& gameCenterId);
// Links the id to `me`. Without `force`: 1012 when another account owns the id, 1011 when `me` holds another
// id. With it the id leaves its owner and `me`'s earlier id is let go.
LinkOutcome LinkGameCenter(nlohmann::json& state, const std::string& me, const std::string& gameCenterId, bool force);
// 1014 when `me` holds no id.
LinkOutcome UnlinkGameCenter(nlohmann::json& state, const std::string& me);
// The "GameCenterInfo" record of an account's info, when the account holds an id.
void AddGameCenterInfo(nlohmann::json& accountInfo, const nlohmann::json& player);

}  // namespace engine::services::server
