#pragma once
// The game server's guilds: state of the server, not of any game. The state keeps "guilds" (id to
// {GroupID, GroupName, Created (UTC milliseconds since year 1), Emblem (JSON text), Language, Rating,
// Members: [{Id, Points, Name, EntityId}]}, the first member leading), "guildMessages" (player id to the
// containers {MessageType, GuildMessageString} waiting for that player), "guildTournaments" (each ended
// tournament's {End, Places: guild name to place from 1}) and "guildSettings" (PageSize, MemberLimit,
// LanguageMatch, MaxPoints; defaults below).
//
// Entity functions: "GetMyGuildAzure", "GetOrJoinMyGuildAzure", "CreateGuildAzure", "EditGuildAzure",
// "CheckGuildNameAzure", "JoinGuildAzure", "LeaveGuildAzure", "KickMemberAzure", "InviteFriendsToGuildAzure",
// "CheckMessagesAzure" (delivers and deletes), "UpdateGuildRatingAzure", "CheckAndFixGuildsAzure". Cloud
// scripts answering JSON text: "GetGuildsList", "GetGuildRating", "GetMyGuildRatingLeaderboard",
// "GetPlaceInLastTournament". Every one acts for the session's player: leave and create take no other
// player's id, kick and edit need the caller to lead, invite needs the caller to belong to the guild.
// Refusals are script errors with a readable message; a full guild answers a null join.
#include <nlohmann/json.hpp>

namespace engine::services::server {

struct GuildSettings {
    int PageSize = 20;          // guilds per page of the lists
    int MemberLimit = 30;       // a join beyond it is refused
    bool LanguageMatch = true;  // the join list shows guilds of the player's language only
    int MaxPoints = 100000;     // a member's points are kept within 0..MaxPoints
};

// Registers the functions and scripts once per process.
void RegisterGuildScripts();
// The settings of a state ("guildSettings" over the defaults).
GuildSettings GuildSettingsOf(const nlohmann::json& state);
// Adds the seed's "guilds" ([{GroupName, Emblem (text or object), Language, Rating, Members: [ids or
// {Id, Points}]}]) whose names are new, and its "guildSettings"; returns whether the state changed.
bool SeedGuilds(nlohmann::json& state, const nlohmann::json& seed);

}  // namespace engine::services::server
