/*
 * Keeps the one-to-one links between players and Game Center ids as two mirrored entries in the
 * JSON state: the owner under the id, and the id in the player's record. Linking and unlinking go
 * through one helper that clears both sides, so neither entry outlives the other. Each change
 * lists the state paths it wrote in the outcome's touched list. The proof check is separate: the
 * link functions do not call it, so a caller runs it first.
 */
#include "GameServiceLinks.h"

#include <openssl/crypto.h>

#include "platform/services/GameService.h"

namespace engine::services::server {

namespace {
const char* const kGameCenterLinks = "gameCenterLinks";

// Finds the owner through the link entry, clears that player's field, then erases the entry. The
// owner must be read before the erase, since the entry is the only way from id to player. An
// unlinked id changes nothing and adds no path.
void ForgetGameCenterId(nlohmann::json& state, const std::string& id, LinkOutcome& out) {
    auto& links = state[kGameCenterLinks];
    const auto it = links.find(id);
    if (it == links.end()) return;
    if (it->is_string()) {
        const std::string owner = it->get<std::string>();
        if (auto p = state["players"].find(owner); p != state["players"].end() && p->is_object()) {
            p->erase("GameCenterId");
            out.touched.push_back({"players", owner});
        }
    }
    links.erase(id);
    out.touched.push_back({kGameCenterLinks, id});
}
}  // namespace

// Recomputes the signature from key, id, salt and timestamp. A member that is missing or not text
// reads as "", so it fails like an empty one.
bool GameCenterProofHolds(const std::string& key, const nlohmann::json& request, const std::string& id) {
    if (key.empty() || id.empty()) return false;
    const auto text = [&](const char* member) {
        const auto it = request.find(member);
        return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string salt = text("Salt"), timestamp = text("Timestamp"), signature = text("Signature");
    if (salt.empty() || timestamp.empty()) return false;
    const std::string expected = GameService::Sign(key, id, salt, timestamp);
    // The sizes are compared first because CRYPTO_memcmp takes a single length for both buffers.
    return signature.size() == expected.size() &&
           CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

std::string GameCenterOwner(const nlohmann::json& state, const std::string& gameCenterId) {
    const auto links = state.find(kGameCenterLinks);
    if (links == state.end() || !links->is_object()) return {};
    const auto it = links->find(gameCenterId);
    return it != links->end() && it->is_string() ? it->get<std::string>() : std::string();
}

LinkOutcome LinkGameCenter(nlohmann::json& state, const std::string& me, const std::string& gameCenterId, bool force) {
    LinkOutcome out;
    if (gameCenterId.empty()) return {1000, "GameCenterId is required", {}};
    if (!state[kGameCenterLinks].is_object()) state[kGameCenterLinks] = nlohmann::json::object();
    const std::string owner = GameCenterOwner(state, gameCenterId);
    // Linking the same id again succeeds with an empty touched list, before any conflict check.
    if (owner == me) return out;
    auto& player = state["players"][me];
    // Copied before the old links are cleared, because that step erases this very field.
    const std::string mine = player.is_object() ? player.value("GameCenterId", "") : std::string();
    if (!force && !owner.empty()) return {1012, "The Game Center account is linked to another player", {}};
    if (!force && !mine.empty()) return {1011, "This player is linked to another Game Center account", {}};
    ForgetGameCenterId(state, gameCenterId, out);
    // With force up to two links go: the id's former owner loses it, and this player's earlier id
    // becomes free.
    if (!mine.empty()) ForgetGameCenterId(state, mine, out);
    state[kGameCenterLinks][gameCenterId] = me;
    state["players"][me]["GameCenterId"] = gameCenterId;
    out.touched.push_back({kGameCenterLinks, gameCenterId});
    out.touched.push_back({"players", me});
    return out;
}

LinkOutcome UnlinkGameCenter(nlohmann::json& state, const std::string& me) {
    LinkOutcome out;
    const auto& player = state["players"][me];
    const std::string mine = player.is_object() ? player.value("GameCenterId", "") : std::string();
    if (mine.empty()) return {1014, "This player has no Game Center account", {}};
    ForgetGameCenterId(state, mine, out);
    return out;
}

void AddGameCenterInfo(nlohmann::json& accountInfo, const nlohmann::json& player) {
    if (const std::string id = player.value("GameCenterId", ""); !id.empty())
        accountInfo["GameCenterInfo"] = {{"GameCenterId", id}};
}

}  // namespace engine::services::server
