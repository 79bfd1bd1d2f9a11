#pragma once
// The game server's friendships, gift entries and invite codes.
//
// Each player's "Friends" is a map of friend id to that friendship's tags, kept on both sides: an invitation is
// "Invite" at the inviter and "Request" at the invited; an accepted one is "Removable" on both; a list of plain
// ids (the older seed form) reads as untagged friends. Friends without "Invite" or "Request" are confirmed.
//
// Operations: "GetFriendsList"; the cloud scripts "GetPlayerLevel", "GetFriendProfile", "GetPeopleForInvite"
// (at most 10 non-friends nearest in level), "AddFriendv2", "Invite", "AcceptInvite", "DeclineInvite",
// "RemoveFriend", "SendRequest" and "RemoveRequests". Every script acts for the session's player, whatever a
// parameter's SourceID says. The scripts answer "0" for success and a negative code as text otherwise.
//
// The invite-code service answers form POSTs under "/i/": PLAYFAB_ID gives that player's code (the same one
// each time), INVITE_CODE the id of the code's owner or "0".
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace engine::services {
class GameServer;
}

namespace engine::services::server {

// Registers the scripts once per process.
void RegisterFriendScripts();
// Adds the invite-code routes; `server` outlives them.
void InstallInviteCodes(httplib::Server& http, GameServer& server);

// The player's friend map, turned from the list form into the map form in place.
nlohmann::json& FriendMap(nlohmann::json& player);
// Confirmed friends of a player record (no pending tag).
std::set<std::string> ConfirmedFriends(const nlohmann::json& player);
// The answer data of "GetFriendsList" for `me`.
nlohmann::json FriendsList(const nlohmann::json& state, const std::string& me);
// A seeded player's friends ("Friends": ids or {"PlayFabId", "Tags"}) and profile ("Level", "Male", "LastSeen"
// in game milliseconds), as in tests/fixtures/backend/friends.json.
void SeedFriends(nlohmann::json& player, const nlohmann::json& seedPlayer);
// Gives every friendship its other side where that player exists ("Invite" there for "Request" here and back);
// returns the ids of the players changed.
std::set<std::string> MirrorFriends(nlohmann::json& state);
// Welcomes a new account as the merged world's "welcome" says ({"Friends", "Invites": ids; "Gifts", "Asks":
// [{"From", "Item"}]}): friendships on both sides and entries in its data, dated now. Returns the ids changed.
std::set<std::string> WelcomeNewPlayer(nlohmann::json& state, const std::string& id);
// The stable invite code of a player id.
std::string InviteCodeOf(const std::string& playFabId);

}  // namespace engine::services::server
