/*
 * Runs the guild functions of the game server on its JSON state: guild records, message boxes,
 * settings and recorded tournaments. Membership is stored only in the guilds' member lists, so a
 * player's guild is found by scanning them, and the first member listed is the leader. Joining and
 * founding first take the player out of the old guild, which keeps a player in one guild at a
 * time. A guild's rating is derived from its members' points and is recomputed when those change.
 * Tournaments have no timer; ended ones are recorded when certain scripts run.
 */
#include "platform/services/server/guilds/Guilds.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/GameServer.h"

namespace engine::services::server {

using Json = nlohmann::json;

namespace {

constexpr std::size_t kMaxGuildNameBytes = 40;
constexpr std::size_t kMaxEmblemBytes = 1024;
constexpr std::size_t kMaxLanguageBytes = 32;
constexpr std::size_t kMaxPendingMessages = 50;
constexpr std::int64_t kUnixEpochMs = 62135596800000;  // milliseconds from year 1 to 1970

// Counts from year 1 like the tournament dates, so the two compare directly. At the start of 1970
// the result is exactly kUnixEpochMs.
std::int64_t GuildNowMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochMs + std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

// Never returns, so code after a refused check may rely on the condition, for example on a guild
// pointer not being null.
[[noreturn]] void Refuse(const std::string& function, const std::string& why) {
    throw GameServer::ScriptError{why, "at " + function + " (guilds)"};
}

// Missing members, other types and parameters that are not objects all read as "", so callers need
// only test for empty text.
std::string GuildText(const Json& p, const char* name) {
    if (!p.is_object()) return {};
    const auto it = p.find(name);
    return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Replaces a missing or malformed "guilds" value with an empty object, so callers can iterate,
// look up and erase without checking its type.
Json& Guilds(Json& state) {
    Json& g = state["guilds"];
    if (!g.is_object()) g = Json::object();
    return g;
}

// The pointer leads into the state itself, so writes through it change the stored player.
Json* PlayerRecord(Json& state, const std::string& id) {
    if (!state["players"].is_object()) return nullptr;
    const auto it = state["players"].find(id);
    return it != state["players"].end() && it->is_object() ? &*it : nullptr;
}

std::string DisplayNameOf(Json& state, const std::string& id) {
    const Json* p = PlayerRecord(state, id);
    return p ? p->value("DisplayName", "") : std::string();
}

// The guild that lists `id` as a member, or null.
Json* GuildOf(Json& state, const std::string& id) {
    for (auto& [gid, g] : Guilds(state).items()) {
        // Asking a record without "Members" for it adds a null there; the type test then skips the
        // record.
        if (!g.is_object() || !g["Members"].is_array()) continue;
        for (const Json& m : g["Members"])
            if (GuildText(m, "Id") == id) return &g;
    }
    return nullptr;
}

// Compares bytes exactly, so names that differ only in case are different guilds.
Json* GuildNamed(Json& state, const std::string& name) {
    for (auto& [gid, g] : Guilds(state).items())
        if (g.is_object() && GuildText(g, "GroupName") == name) return &g;
    return nullptr;
}

// The guild must already have a "Members" entry, because indexing a const object needs the key to
// exist. Guilds returned by GuildOf meet this.
bool Leads(const Json& guild, const std::string& id) {
    return guild["Members"].is_array() && !guild["Members"].empty() && GuildText(guild["Members"][0], "Id") == id;
}

void Rerate(Json& guild) {
    // Summed in 64 bits and then capped: two members with 2147483647 points each give 4294967294,
    // stored as 2147483647.
    long long sum = 0;
    for (const Json& m : guild["Members"]) sum += m.value("Points", 0);
    guild["Rating"] = static_cast<int>(std::min<long long>(sum, INT32_MAX));
}

// Drops `id` from its guild; the next member leads; a guild left empty is gone.
void RemoveMember(Json& state, const std::string& id) {
    // Rebuilds the list in its old order, so when the leader goes the second member moves to the
    // front and leads. Without a guild nothing happens. When the last member goes the record is
    // erased, so pointers to that guild taken before the call must not be used after it.
    Json* guild = GuildOf(state, id);
    if (!guild) return;
    Json& members = (*guild)["Members"];
    Json kept = Json::array();
    for (Json& m : members)
        if (GuildText(m, "Id") != id) kept.push_back(std::move(m));
    members = std::move(kept);
    if (members.empty()) {
        // Erases by the record's own "GroupID", which therefore has to equal its key in the guild
        // map. Creating and seeding both store the record under that id.
        Guilds(state).erase(GuildText(*guild, "GroupID"));
        return;
    }
    Rerate(*guild);
}

// A new member begins with 0 points, also when coming from another guild or returning to this one.
Json MemberRecord(Json& state, const std::string& id) {
    return Json{{"Id", id}, {"Points", 0}, {"Name", DisplayNameOf(state, id)}, {"EntityId", id}};
}

// Members show their current display names.
Json Answered(Json& state, const Json& guild) {
    // Works on a copy, so the stored names stay as they are. A member without a current display
    // name keeps the name recorded on joining.
    Json out = guild;
    for (Json& m : out["Members"])
        if (const std::string name = DisplayNameOf(state, GuildText(m, "Id")); !name.empty()) m["Name"] = name;
    return out;
}

void CheckName(const std::string& function, const std::string& name) {
    // The limit counts bytes, not letters: in UTF-8 an "é" takes two, so 20 of them fill the 40.
    if (name.empty() || name.size() > kMaxGuildNameBytes)
        Refuse(function, "A guild name has 1 to " + std::to_string(kMaxGuildNameBytes) + " bytes");
    // The bytes are read as unsigned because a signed char would make UTF-8 bytes from 0x80 up
    // negative, and they would be refused as control characters.
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7f) Refuse(function, "A guild name has no control characters");
}

std::string CheckEmblem(const std::string& function, const std::string& emblem) {
    if (emblem.size() > kMaxEmblemBytes) Refuse(function, "The emblem is too long");
    return emblem;
}

std::string NewGuildId(Json& state) {
    // The counter skips ids already taken. With nextGuild 3 and an existing "G3", the loop tries
    // "G3", settles on "G4" and stores 5. Storing the counter keeps the number of a removed guild
    // from being handed out again.
    long long n = state.value("nextGuild", 1LL);
    std::string id;
    do id = "G" + std::to_string(n++);
    while (Guilds(state).contains(id));
    state["nextGuild"] = n;
    return id;
}

void PostMessage(Json& state, const std::string& to, const std::string& kind, Json message) {
    Json& box = state["guildMessages"][to];
    if (!box.is_array()) box = Json::array();
    // A full box loses its oldest message, so the count stays at 50 and the newest messages
    // survive.
    if (box.size() >= kMaxPendingMessages) box.erase(box.begin());
    message["date"] = GuildNowMs();
    // The message body is stored as JSON text inside the entry, not as a nested object.
    box.push_back({{"MessageType", kind}, {"GuildMessageString", message.dump()}});
}

// Guilds by rating, best first, equal ratings by name.
std::vector<const Json*> ByRating(Json& state) {
    // The pointers lead into the state and hold only while no guild is removed. Some callers also
    // compare them by address with GuildOf's result.
    std::vector<const Json*> out;
    for (auto& [gid, g] : Guilds(state).items())
        if (g.is_object()) out.push_back(&g);
    std::sort(out.begin(), out.end(), [](const Json* a, const Json* b) {
        const int ra = a->value("Rating", 0), rb = b->value("Rating", 0);
        return ra != rb ? ra > rb : GuildText(*a, "GroupName") < GuildText(*b, "GroupName");
    });
    return out;
}

// A missing or non-integer position starts at 0, and a negative one such as -5 is raised to 0.
int StartOf(const Json& parameter) {
    const auto it = parameter.is_object() ? parameter.find("StartPosition") : parameter.end();
    if (!parameter.is_object() || it == parameter.end() || !it->is_number_integer()) return 0;
    return static_cast<int>(std::clamp<long long>(it->get<long long>(), 0, INT32_MAX));
}

Json Page(Json& state, const std::vector<const Json*>& guilds, int start, int size) {
    Json out = Json::array();
    // The size test comes first, so start + size is computed only for a start inside the list and
    // a huge StartPosition cannot overflow it. With 25 guilds, start 20 and size 10, five are
    // returned.
    for (int i = start; i < static_cast<int>(guilds.size()) && i < start + size; ++i)
        out.push_back(Answered(state, *guilds[static_cast<std::size_t>(i)]));
    return out;
}

// Records each tournament of "TournamentDates" ([{Start, End}], UTC milliseconds since year 1) that has ended
// since the last call, with the places the ratings give then.
void CloseEndedTournaments(Json& state) {
    const auto dates = state["titleData"].find("TournamentDates");
    if (dates == state["titleData"].end() || !dates->is_string()) return;
    // The dates are JSON text inside a string. Parsing without exceptions turns bad text into a
    // discarded value, which is no array, so the function just returns.
    const Json list = Json::parse(dates->get<std::string>(), nullptr, false);
    if (!list.is_array()) return;
    Json& ended = state["guildTournaments"];
    if (!ended.is_array()) ended = Json::array();
    const std::int64_t now = GuildNowMs();
    for (const Json& t : list) {
        if (!t.is_object() || !t.contains("End") || !t["End"].is_number_integer()) continue;
        const std::int64_t end = t["End"].get<std::int64_t>();
        if (end > now) continue;
        // The end time identifies a tournament, so each end is recorded once however often this
        // runs.
        const bool known = std::any_of(ended.begin(), ended.end(),
                                       [&](const Json& e) { return e.value("End", std::int64_t{0}) == end; });
        if (known) continue;
        Json places = Json::object();
        int place = 1;
        // Places run 1, 2, 3 without ties, since equal ratings are ordered by name. They are
        // stored under the guild's name at this moment and do not follow later rating changes.
        for (const Json* g : ByRating(state)) places[GuildText(*g, "GroupName")] = place++;
        ended.push_back({{"End", end}, {"Places", places}});
    }
}

// Maps the function names clients call to their handlers. A handler that acts for a player takes
// the id from the call context. A refusal is thrown as a script error, while a player without a
// guild, where that is a normal answer, gets null.
std::map<std::string, GameServer::Script> GuildScripts() {
    std::map<std::string, GameServer::Script> s;
    using Call = GameServer::CallContext;
    s["GetMyGuildAzure"] = [](Call& call, const Json&) -> Json {
        Json* guild = GuildOf(call.state, call.playFabId);
        return guild ? Answered(call.state, *guild) : Json();
    };
    // Remembers the player's language for the join list; a player without a guild stays without one.
    s["GetOrJoinMyGuildAzure"] = [](Call& call, const Json& parameter) -> Json {
        // A language over 32 bytes or of another type is ignored and the one stored before stays.
        if (parameter.is_string() && parameter.get<std::string>().size() <= kMaxLanguageBytes)
            if (Json* p = PlayerRecord(call.state, call.playFabId)) (*p)["GuildLanguage"] = parameter;
        Json* guild = GuildOf(call.state, call.playFabId);
        return guild ? Answered(call.state, *guild) : Json();
    };
    s["CheckGuildNameAzure"] = [](Call& call, const Json& parameter) -> Json {
        // True means the name is free; a parameter that is not text answers false.
        return parameter.is_string() && GuildNamed(call.state, parameter.get<std::string>()) == nullptr;
    };
    s["CreateGuildAzure"] = [](Call& call, const Json& parameter) -> Json {
        const std::string name = GuildText(parameter, "GroupName");
        CheckName("CreateGuildAzure", name);
        // Checked before the founder leaves the old guild, so a taken name costs no membership.
        if (GuildNamed(call.state, name)) Refuse("CreateGuildAzure", "A guild of that name exists");
        std::string language = GuildText(parameter, "Language");
        if (language.empty() || language.size() > kMaxLanguageBytes) language = "English";
        RemoveMember(call.state, call.playFabId);  // a founder leaves the old guild
        const std::string id = NewGuildId(call.state);
        Json guild{{"GroupID", id},
                   {"GroupName", name},
                   {"Created", GuildNowMs()},
                   {"Emblem", CheckEmblem("CreateGuildAzure", GuildText(parameter, "Emblem"))},
                   {"Language", language},
                   {"Rating", 0},
                   {"Members", Json::array({MemberRecord(call.state, call.playFabId)})}};
        // The key equals the record's "GroupID"; RemoveMember relies on this to erase an emptied
        // guild.
        Guilds(call.state)[id] = guild;
        return Answered(call.state, guild);
    };
    s["EditGuildAzure"] = [](Call& call, const Json& parameter) -> Json {
        Json* guild = GuildOf(call.state, call.playFabId);
        if (!guild || !Leads(*guild, call.playFabId)) Refuse("EditGuildAzure", "Only the leader edits the guild");
        const std::string name = GuildText(parameter, "GroupName");
        CheckName("EditGuildAzure", name);
        // Finding the guild itself is allowed, so a leader can change the emblem and keep the
        // name.
        if (Json* other = GuildNamed(call.state, name); other && other != guild)
            Refuse("EditGuildAzure", "A guild of that name exists");
        (*guild)["GroupName"] = name;
        (*guild)["Emblem"] = CheckEmblem("EditGuildAzure", GuildText(parameter, "Emblem"));
        return Answered(call.state, *guild);
    };
    s["JoinGuildAzure"] = [](Call& call, const Json& parameter) -> Json {
        Json* guild = parameter.is_string() ? GuildNamed(call.state, parameter.get<std::string>()) : nullptr;
        if (!guild) Refuse("JoinGuildAzure", "No guild of that name");
        // Joining one's own guild again changes nothing; going on would remove the member and add
        // a fresh record with 0 points.
        if (GuildOf(call.state, call.playFabId) == guild) return Answered(call.state, *guild);
        const GuildSettings settings = GuildSettingsOf(call.state);
        // A full guild answers null instead of an error. The test comes before RemoveMember, so
        // the player keeps the old guild.
        if (static_cast<int>((*guild)["Members"].size()) >= settings.MemberLimit) return Json();
        // Copied now because the record is looked up again by id after the removal.
        const std::string gid = GuildText(*guild, "GroupID");
        RemoveMember(call.state, call.playFabId);
        Json& joined = Guilds(call.state)[gid];  // the old guild's removal may have moved the records
        // The newcomer has 0 points, so the rating stays right without Rerate.
        joined["Members"].push_back(MemberRecord(call.state, call.playFabId));
        return Answered(call.state, joined);
    };
    // Acts for the caller whatever id the parameter carries.
    s["LeaveGuildAzure"] = [](Call& call, const Json&) -> Json {
        if (!GuildOf(call.state, call.playFabId)) Refuse("LeaveGuildAzure", "The player has no guild");
        RemoveMember(call.state, call.playFabId);
        return "0";
    };
    s["KickMemberAzure"] = [](Call& call, const Json& parameter) -> Json {
        Json* guild = GuildOf(call.state, call.playFabId);
        if (!guild || !Leads(*guild, call.playFabId)) Refuse("KickMemberAzure", "Only the leader removes members");
        const std::string target = GuildText(parameter, "Id");
        // GuildOf returns the address of the stored record, so equal pointers mean the same guild.
        // Leaders cannot remove themselves here; they use LeaveGuildAzure, which passes the lead
        // on.
        if (target.empty() || target == call.playFabId || GuildOf(call.state, target) != guild)
            Refuse("KickMemberAzure", "The player is no other member of the guild");
        const std::string name = GuildText(*guild, "GroupName");
        RemoveMember(call.state, target);
        // The removed player learns of it from the message box, on the next CheckMessagesAzure
        // call.
        PostMessage(call.state, target, "KickGuildMessage", {{"GuildName", name}});
        return "0";
    };
    s["InviteFriendsToGuildAzure"] = [](Call& call, const Json& parameter) -> Json {
        Json* guild = GuildOf(call.state, call.playFabId);
        // The name sent must match the caller's current guild, so an invitation naming a guild the
        // caller has left, or its former name, is refused.
        if (!guild || GuildText(*guild, "GroupName") != GuildText(parameter, "GuildName"))
            Refuse("InviteFriendsToGuildAzure", "Only members invite to their guild");
        const auto ids = parameter.find("FriendIDs");
        if (ids == parameter.end() || !ids->is_array() || ids->size() > 10)
            Refuse("InviteFriendsToGuildAzure", "FriendIDs lists 0 to 10 players");
        const std::string name = GuildText(*guild, "GroupName");
        const std::string sender = DisplayNameOf(call.state, call.playFabId);
        // Every id is checked before the first message is posted, so one unknown player refuses
        // the whole call and no one gets an invitation.
        for (const Json& id : *ids)
            if (!id.is_string() || !PlayerRecord(call.state, id.get<std::string>()))
                Refuse("InviteFriendsToGuildAzure", "No player " + id.dump());
        // The caller's own id is skipped without an error. An id listed twice gets two messages.
        for (const Json& id : *ids)
            if (id != call.playFabId)
                PostMessage(call.state, id.get<std::string>(), "InviteGuildMessage",
                            {{"GuildName", name}, {"SenderName", sender}, {"SenderId", call.playFabId}});
        return "0";
    };
    s["CheckMessagesAzure"] = [](Call& call, const Json&) -> Json {
        Json& boxes = call.state["guildMessages"];
        if (!boxes.is_object() || !boxes.contains(call.playFabId)) return Json::array();
        // Reading empties the box: the messages are moved out and the entry is erased, so a second
        // call returns an empty list until something new is posted.
        Json box = std::move(boxes[call.playFabId]);
        boxes.erase(call.playFabId);
        return box.is_array() ? box : Json::array();
    };
    s["UpdateGuildRatingAzure"] = [](Call& call, const Json& parameter) -> Json {
        if (!parameter.is_number_integer()) Refuse("UpdateGuildRatingAzure", "The points are a whole number");
        Json* guild = GuildOf(call.state, call.playFabId);
        if (!guild) return "0";
        const int max = GuildSettingsOf(call.state).MaxPoints;
        // The number sent replaces the member's points and is not added to them. With MaxPoints
        // 300, 500 is stored as 300 and -5 as 0.
        const long long points = std::clamp<long long>(parameter.get<long long>(), 0, max);
        for (Json& m : (*guild)["Members"])
            if (GuildText(m, "Id") == call.playFabId) m["Points"] = points;
        Rerate(*guild);
        CloseEndedTournaments(call.state);
        return "0";
    };
    s["CheckAndFixGuildsAzure"] = [](Call& call, const Json&) -> Json {
        int fixed = 0;
        // The ids are collected first and erased after the loop, because erasing from the map
        // while iterating over it would invalidate the iterator.
        std::vector<std::string> empty;
        for (auto& [gid, g] : Guilds(call.state).items()) {
            if (!g.is_object() || !g["Members"].is_array() || g["Members"].empty())
                empty.push_back(gid);
            else
                Rerate(g);
        }
        for (const auto& gid : empty) fixed += static_cast<int>(Guilds(call.state).erase(gid));
        // Counts only the records removed; guilds whose rating was recomputed are not included.
        return Json{{"Fixed", fixed}};
    };
    s["GetGuildsList"] = [](Call& call, const Json& parameter) -> Json {
        const GuildSettings settings = GuildSettingsOf(call.state);
        std::string language;
        if (const Json* p = PlayerRecord(call.state, call.playFabId)) language = p->value("GuildLanguage", "");
        std::vector<const Json*> open;
        // Filtering keeps the rating order, and StartPosition then counts within the filtered
        // list, not among all guilds.
        for (const Json* g : ByRating(call.state)) {
            if (static_cast<int>((*g)["Members"].size()) >= settings.MemberLimit) continue;
            // A player with no stored language sees guilds of every language, even when matching
            // is on.
            if (settings.LanguageMatch && !language.empty() && GuildText(*g, "Language") != language) continue;
            open.push_back(g);
        }
        // The page is returned as JSON text, as in the two rating scripts below, not as an array.
        return Page(call.state, open, StartOf(parameter), settings.PageSize).dump();
    };
    s["GetGuildRating"] = [](Call& call, const Json& parameter) -> Json {
        return Page(call.state, ByRating(call.state), StartOf(parameter), GuildSettingsOf(call.state).PageSize).dump();
    };
    s["GetMyGuildRatingLeaderboard"] = [](Call& call, const Json&) -> Json {
        const auto rating = ByRating(call.state);
        const Json* mine = GuildOf(call.state, call.playFabId);
        const int size = GuildSettingsOf(call.state).PageSize;
        // Stays 0 for a player without a guild, who then gets the top of the list.
        int at = 0;
        for (std::size_t i = 0; i < rating.size(); ++i)
            if (rating[i] == mine) at = static_cast<int>(i);
        // Puts the own guild near the middle of the page: with size 20, index 25 starts at 15,
        // while index 3 would give -7 and starts at 0. "Position" is this zero-based start, not
        // the guild's place.
        const int start = std::max(0, at - size / 2);
        return Json{{"Position", start}, {"Guilds", Page(call.state, rating, start, size)}}.dump();
    };
    // The guild's place in the last ended tournament, "-1" when it took no part.
    s["GetPlaceInLastTournament"] = [](Call& call, const Json& parameter) -> Json {
        // Runs first, so a tournament that has ended but is not yet recorded is included in the
        // answer.
        CloseEndedTournaments(call.state);
        const Json& ended = call.state["guildTournaments"];
        if (!parameter.is_string() || !ended.is_array() || ended.empty()) return "-1";
        // The last element is the tournament recorded most recently.
        const Json& places = ended.back()["Places"];
        const auto it = places.find(parameter.get<std::string>());
        return it != places.end() && it->is_number_integer() ? std::to_string(it->get<int>()) : "-1";
    };
    return s;
}

// A missing or non-integer value takes the fallback, while an integer out of range moves to the
// nearest bound: a PageSize of 500 becomes 200 and 0 becomes 1.
int SettingOf(const Json& settings, const char* name, int fallback, int low, int high) {
    const auto it = settings.find(name);
    if (it == settings.end() || !it->is_number_integer()) return fallback;
    return static_cast<int>(std::clamp<long long>(it->get<long long>(), low, high));
}

}  // namespace

void RegisterGuildScripts() {
    static std::once_flag once;
    // call_once lets several servers or threads in one process call this while the scripts are
    // registered a single time.
    std::call_once(once, [] {
        for (auto& [name, script] : GuildScripts()) GameServer::RegisterScript(name, std::move(script));
    });
}

GuildSettings GuildSettingsOf(const Json& state) {
    // Starts from the struct's defaults and replaces only the settings that are present and of the
    // right type. Scripts read it anew on each call, so changed settings apply from the next call.
    GuildSettings out;
    const auto it = state.find("guildSettings");
    if (it == state.end() || !it->is_object()) return out;
    out.PageSize = SettingOf(*it, "PageSize", out.PageSize, 1, 200);
    out.MemberLimit = SettingOf(*it, "MemberLimit", out.MemberLimit, 1, 1000);
    out.MaxPoints = SettingOf(*it, "MaxPoints", out.MaxPoints, 0, INT32_MAX);
    if (const auto m = it->find("LanguageMatch"); m != it->end() && m->is_boolean()) out.LanguageMatch = *m;
    return out;
}

bool SeedGuilds(Json& state, const Json& seed) {
    bool changed = false;
    if (const auto s = seed.find("guildSettings"); s != seed.end() && s->is_object()) {
        // Replaces the stored settings as a whole, so a key absent from the seed falls back to its
        // default.
        state["guildSettings"] = *s;
        changed = true;
    }
    const auto guilds = seed.find("guilds");
    if (guilds == seed.end() || !guilds->is_array()) return changed;
    for (const Json& g : *guilds) {
        const std::string name = GuildText(g, "GroupName");
        // Skips names already present, so seeding the same data again adds no second copy. An
        // entry that is not an object has an empty name and ends here too, so the lookups below
        // work on objects.
        if (name.empty() || name.size() > kMaxGuildNameBytes || GuildNamed(state, name)) continue;
        Json members = Json::array();
        if (const auto ms = g.find("Members"); ms != g.end() && ms->is_array())
            for (const Json& m : *ms) {
                // A member is either a plain id or an object with "Id" and optional "Points".
                const std::string id = m.is_string() ? m.get<std::string>() : GuildText(m, "Id");
                // A player already in a stored guild is left out, so of two seeded guilds listing
                // the same player the earlier one keeps the player.
                if (id.empty() || GuildOf(state, id)) continue;
                Json record = MemberRecord(state, id);
                if (m.is_object() && m.contains("Points") && m["Points"].is_number_integer())
                    record["Points"] = std::max(0, m["Points"].get<int>());
                members.push_back(std::move(record));
            }
        // A guild with no members left is dropped before NewGuildId, so it uses up no number.
        if (members.empty()) continue;
        const auto emblem = g.find("Emblem");
        const std::string id = NewGuildId(state);
        // The stored emblem is text, so one given as a JSON object is written out as indented
        // JSON. A missing creation time becomes now.
        Json guild{{"GroupID", id},
                   {"GroupName", name},
                   {"Created", g.value("Created", GuildNowMs())},
                   {"Emblem", emblem == g.end()     ? ""
                              : emblem->is_string() ? emblem->get<std::string>()
                                                    : emblem->dump(2)},
                   {"Language", GuildText(g, "Language").empty() ? "English" : GuildText(g, "Language")},
                   {"Rating", 0},
                   {"Members", members}};
        // Replaces the 0 above with the sum of the seeded points before the record is stored.
        Rerate(guild);
        Guilds(state)[id] = std::move(guild);
        changed = true;
    }
    return changed;
}

}  // namespace engine::services::server
