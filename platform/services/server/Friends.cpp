/*
 * Keeps friendships, invitations and gift requests in the server's JSON state and answers the
 * scripts that change them. A player's "Friends" maps another player's id to a list of tags, and a
 * relation is stored on both sides, so a script that changes one updates both players. Most
 * scripts first check their target, then look at the caller's entry for it, and answer a short
 * error code as text instead of throwing. Seeding, mirroring and the welcome step build the same
 * structure from configured data. Invite codes are separate: they are computed from the player id
 * and stored nowhere.
 */
#include "platform/services/server/Friends.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/services/GameServer.h"

namespace engine::services::server {

using Json = nlohmann::json;

namespace {

constexpr std::size_t kMaxPeopleForInvite = 10;
constexpr std::size_t kMaxItemPathBytes = 256;

// An open invitation has "Invite" on the sender's entry and "Request" on the receiver's.
// "Removable" is set on both sides once friendship is confirmed.
const std::string kInvite = "Invite", kRequest = "Request", kRemovable = "Removable";

bool HasTag(const Json& tags, const std::string& tag) {
    if (!tags.is_array()) return false;
    return std::any_of(tags.begin(), tags.end(), [&](const Json& t) { return t.is_string() && t == tag; });
}

// Confirmed means neither tag is present, so an entry with no tags, as converted from a plain
// list, counts as a friend.
bool Pending(const Json& tags) { return HasTag(tags, kInvite) || HasTag(tags, kRequest); }

// Finds a player inside `state` itself, so writes through the pointer change the state. Null for
// an empty or unknown id and for an entry that is not an object. JSON objects keep their elements
// in place when others are added, so pointers to two players can be used side by side.
Json* PlayerOf(Json& state, const std::string& id) {
    if (id.empty() || !state["players"].is_object()) return nullptr;
    const auto it = state["players"].find(id);
    return it != state["players"].end() && it->is_object() ? &*it : nullptr;
}

// A missing parameter and one of the wrong type both read as "", which callers treat as not given.
std::string TextParam(const Json& p, const char* name) {
    if (!p.is_object()) return {};
    const auto it = p.find(name);
    return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The player id a script is about: the parameter as a plain id, or its TargetID.
std::string TargetOf(const Json& parameter) {
    return parameter.is_string() ? parameter.get<std::string>() : TextParam(parameter, "TargetID");
}

// The statistic wins over the seeded profile: with Statistics.Level 12 and Profile.Level 5 the
// answer is 12. A value that is not an integer is passed over, and 0 is the level of a player with
// neither.
long long LevelOf(const Json& player) {
    if (const auto stats = player.find("Statistics"); stats != player.end() && stats->is_object())
        if (const auto l = stats->find("Level"); l != stats->end() && l->is_number_integer())
            return l->get<long long>();
    if (const auto profile = player.find("Profile"); profile != player.end() && profile->is_object())
        if (const auto l = profile->find("Level"); l != profile->end() && l->is_number_integer())
            return l->get<long long>();
    return 0;
}

// Replaces all tags of the entry, so moving from pending to confirmed needs no removal of the old
// tag.
void SetTags(Json& player, const std::string& other, Json tags) { FriendMap(player)[other] = std::move(tags); }

// Removes both halves. Declining an invitation uses it too, since a pending entry is stored the
// same way.
void Unfriend(Json& a, const std::string& aId, Json& b, const std::string& bId) {
    FriendMap(a).erase(bId);
    FriendMap(b).erase(aId);
}

// At most 18 digits, so the number fits a signed 64-bit integer; a present-day Windows file time
// has exactly 18.
bool AllDigits(const std::string& s) {
    return !s.empty() && s.size() <= 18 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "request_" or "answer_" + `sender` + "_" + decimal time.
bool KeyFrom(const std::string& key, const std::string& sender) {
    // The sender's id in the key shows who wrote the entry, and both writing and removing rely on
    // it. For sender "AB12", "request_AB12_133" passes and "answer_CD34_133" does not. For sender
    // "AB", "request_AB_12_5" fails, since "12_5" is not all digits, so an id that begins another
    // one cannot claim its keys.
    for (const std::string prefix : {"request_", "answer_"}) {
        const std::string head = prefix + sender + "_";
        if (key.rfind(head, 0) == 0) return AllDigits(key.substr(head.size()));
    }
    return false;
}

// A data path of an item: "Items." and printable characters without the key separator's troubles.
bool GiftableItemPath(const std::string& path) {
    // "Items." is 6 characters long and something must follow it. The test below refuses control
    // characters only; bytes above 0x7F pass, so UTF-8 names are accepted.
    if (path.size() > kMaxItemPathBytes || path.rfind("Items.", 0) != 0 || path.size() <= 6) return false;
    return std::all_of(path.begin(), path.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
}

Json ScriptFailed(const std::string& message) { throw GameServer::ScriptError{message, ""}; }

// Invite, AcceptInvite, DeclineInvite and RemoveFriend share their checks: a target other than the caller
// that exists. Answers the error code, or "" to go on.
std::string CheckTarget(GameServer::CallContext& call, const std::string& target) {
    if (target.empty()) return "-1";
    if (target == call.playFabId) return "-2";
    if (!PlayerOf(call.state, target)) return "-3";
    return {};
}

std::map<std::string, GameServer::Script> FriendScripts() {
    std::map<std::string, GameServer::Script> s;
    // Answers JSON packed into a string, as the other scripts with structured answers do; "" means
    // there is no such player.
    s["GetPlayerLevel"] = [](GameServer::CallContext& call, const Json& parameter) -> Json {
        const Json* player = PlayerOf(call.state, TargetOf(parameter));
        if (!player) return "";
        return Json{{"StatisticName", "Level"}, {"Value", LevelOf(*player)}, {"Version", 0}}.dump();
    };
    // FriendsNum leaves out pending invitations, and profile values that were never seeded read as
    // 0.
    s["GetFriendProfile"] = [](GameServer::CallContext& call, const Json& parameter) -> Json {
        Json* player = PlayerOf(call.state, TargetOf(parameter));
        if (!player) return "";
        const Json profile = player->value("Profile", Json::object());
        return Json{{"Level", LevelOf(*player)},
                    {"FriendsNum", static_cast<int>(ConfirmedFriends(*player).size())},
                    {"Monsters", profile.value("Monsters", 0)},
                    {"Experience", profile.value("Experience", 0)},
                    {"Collections", profile.value("Collections", 0)},
                    {"Male", profile.value("Male", 0)},
                    {"LastSeen", profile.value("LastSeen", 0LL)}}
            .dump();
    };
    // Suggests the players closest in level to the caller. Anyone already in the caller's map is
    // left out, and that includes people with an open invitation in either direction.
    s["GetPeopleForInvite"] = [](GameServer::CallContext& call, const Json&) -> Json {
        Json* me = PlayerOf(call.state, call.playFabId);
        if (!me) ScriptFailed("no such player");
        const long long mine = LevelOf(*me);
        const Json& friends = FriendMap(*me);
        std::vector<std::tuple<long long, std::string, std::string, long long>> people;  // distance, id, name, level
        for (auto& [id, p] : call.state["players"].items()) {
            if (id == call.playFabId || friends.contains(id) || !p.is_object()) continue;
            const long long level = LevelOf(p);
            people.emplace_back(std::llabs(level - mine), id, p.value("DisplayName", ""), level);
        }
        // Tuples sort by distance, then id, so ties have a fixed order. For a caller at level 10,
        // players at 12, 9 and 8 have distances 2, 1 and 2: the one at 9 comes first and the other
        // two follow by id.
        std::sort(people.begin(), people.end());
        if (people.size() > kMaxPeopleForInvite) people.resize(kMaxPeopleForInvite);
        Json out = Json::array();
        for (const auto& [d, id, name, level] : people)
            out.push_back({{"ID", id}, {"FBID", ""}, {"DisplayName", name}, {"Level", level}, {"Tags", Json::array()}});
        return out.dump();
    };
    // Makes both players friends at once, without the other side answering.
    s["AddFriendv2"] = [](GameServer::CallContext& call, const Json& parameter) -> Json {
        const std::string target = TargetOf(parameter);
        auto answer = [](const std::string& name, const std::string& code) {
            return Json{{"FriendName", name}, {"ErrorCode", code}}.dump();
        };
        if (const std::string code = CheckTarget(call, target); !code.empty()) return answer("", code);
        Json& me = *PlayerOf(call.state, call.playFabId);
        Json& other = *PlayerOf(call.state, target);
        const Json& mine = FriendMap(me);
        // A pending entry passes and is turned into a confirmed one; only an existing friendship
        // answers "-4". The contains() test must come first, because operator[] on a const object
        // requires the key to exist.
        if (mine.contains(target) && !Pending(mine[target])) return answer("", "-4");
        SetTags(me, target, Json::array({kRemovable}));
        SetTags(other, call.playFabId, Json::array({kRemovable}));
        return answer(other.value("DisplayName", ""), "0");
    };
    s["Invite"] = [](GameServer::CallContext& call, const Json& parameter) -> Json {
        const std::string target = TargetOf(parameter);
        if (const std::string code = CheckTarget(call, target); !code.empty()) return code;
        Json& me = *PlayerOf(call.state, call.playFabId);
        // Unlike AddFriendv2, any entry refuses, so a second invitation, or one back to somebody
        // who has already invited the caller, answers "-4".
        if (FriendMap(me).contains(target)) return "-4";
        SetTags(me, target, Json::array({kInvite}));
        SetTags(*PlayerOf(call.state, target), call.playFabId, Json::array({kRequest}));
        return "0";
    };
    // Accept and decline answer only an invitation the caller has received.
    const auto answerInvite = [](bool accept) {
        // `accept` is captured by value because the returned script outlives the call that makes
        // it.
        return [accept](GameServer::CallContext& call, const Json& parameter) -> Json {
            const std::string target = TargetOf(parameter);
            if (const std::string code = CheckTarget(call, target); !code.empty()) return code;
            Json& me = *PlayerOf(call.state, call.playFabId);
            Json& other = *PlayerOf(call.state, target);
            const Json& mine = FriendMap(me);
            // Only the receiver's entry carries "Request", so the sender of an invitation cannot
            // accept or decline it and gets "-5".
            if (!mine.contains(target) || !HasTag(mine[target], kRequest)) return "-5";
            if (accept) {
                SetTags(me, target, Json::array({kRemovable}));
                SetTags(other, call.playFabId, Json::array({kRemovable}));
            } else {
                Unfriend(me, call.playFabId, other, target);
            }
            return "0";
        };
    };
    s["AcceptInvite"] = answerInvite(true);
    s["DeclineInvite"] = answerInvite(false);
    s["RemoveFriend"] = [](GameServer::CallContext& call, const Json& parameter) -> Json {
        const std::string target = TargetOf(parameter);
        if (const std::string code = CheckTarget(call, target); !code.empty()) return code;
        Json& me = *PlayerOf(call.state, call.playFabId);
        // Any entry will do, so this also withdraws an invitation that is still open.
        if (!FriendMap(me).contains(target)) return "-5";
        Unfriend(me, call.playFabId, *PlayerOf(call.state, target), target);
        return "0";
    };
    // The entry goes into a confirmed friend's data under a key of the caller's own.
    s["SendRequest"] = [](GameServer::CallContext& call, const Json& parameter) -> Json {
        const std::string target = TextParam(parameter, "TargetID");
        const std::string key = TextParam(parameter, "Key");
        const std::string data = TextParam(parameter, "Data");
        Json* me = PlayerOf(call.state, call.playFabId);
        Json* other = PlayerOf(call.state, target);
        if (!me || !other || target == call.playFabId) return "-3";
        const Json& mine = FriendMap(*me);
        // A pending invitation is not enough: only confirmed friends can write into each other's
        // data.
        if (!mine.contains(target) || Pending(mine[target])) return "-6";
        if (!KeyFrom(key, call.playFabId)) return "-7";
        if (!GiftableItemPath(data)) return "-8";
        Json& stored = (*other)["Data"];
        if (!stored.is_object()) stored = Json::object();
        // Caps the target's data at 1000 entries for new keys. Overwriting a key that is already
        // there stays possible when it is full.
        if (stored.size() >= 1000 && !stored.contains(key)) return "-9";
        stored[key] = {{"Value", data}, {"Permission", "Public"}, {"LastUpdated", ""}};
        (*other)["DataVersion"] = other->value("DataVersion", 0) + 1;
        return "0";
    };
    // Deletes from the target's data only the keys the caller wrote there.
    s["RemoveRequests"] = [](GameServer::CallContext& call, const Json& parameter) -> Json {
        // No friendship is asked for, so a caller can still take back its entries after the two
        // have parted.
        Json* other = PlayerOf(call.state, TextParam(parameter, "TargetID"));
        if (!other) return "-3";
        const auto keys = parameter.find("Keys");
        if (keys == parameter.end() || !keys->is_array()) return "-1";
        Json& stored = (*other)["Data"];
        if (!stored.is_object()) return "0";
        bool changed = false;
        // Keys written by others are skipped without an error. The erase stands left of the "||",
        // so it runs for each accepted key; with the operands swapped, erasing would stop after
        // the first hit.
        for (const Json& k : *keys)
            if (k.is_string() && KeyFrom(k.get<std::string>(), call.playFabId))
                changed = stored.erase(k.get<std::string>()) > 0 || changed;
        // The version rises once per call, and stays as it was when nothing was deleted.
        if (changed) (*other)["DataVersion"] = other->value("DataVersion", 0) + 1;
        return "0";
    };
    return s;
}

}  // namespace

// Gives the player's friends as a map, and converts in place: a plain list of ids becomes entries
// without tags, and a missing or unusable value becomes an empty map. Code that writes friends
// goes through here, so it meets one form only.
Json& FriendMap(Json& player) {
    Json& friends = player["Friends"];
    if (friends.is_object()) return friends;
    // Built apart from `friends`, because the old list is still being read while the map fills.
    Json map = Json::object();
    if (friends.is_array())
        for (const Json& f : friends)
            if (f.is_string()) map[f.get<std::string>()] = Json::array();
    friends = std::move(map);
    return friends;
}

// Takes a const player, so it reads both the list and the map form without converting. Every id in
// a list counts as confirmed, as it would after conversion.
std::set<std::string> ConfirmedFriends(const Json& player) {
    std::set<std::string> out;
    const auto friends = player.find("Friends");
    if (friends == player.end()) return out;
    if (friends->is_array()) {
        for (const Json& f : *friends)
            if (f.is_string()) out.insert(f.get<std::string>());
    } else if (friends->is_object()) {
        for (const auto& [id, tags] : friends->items())
            if (!Pending(tags)) out.insert(id);
    }
    return out;
}

// The client's view of a player's friends. Pending entries are included with their tags, and a
// friend whose player no longer exists is still listed, only without a name.
Json FriendsList(const Json& state, const std::string& me) {
    Json out = Json::array();
    const auto players = state.find("players");
    if (players == state.end() || !players->contains(me)) return Json{{"Friends", out}};
    // A copy, since FriendMap may rewrite the list form and `state` must stay unchanged.
    Json player = (*players)[me];
    for (const auto& [id, tags] : FriendMap(player).items()) {
        Json entry{{"FriendPlayFabId", id}, {"Tags", tags.is_array() ? tags : Json::array()}};
        if (const auto other = players->find(id); other != players->end() && other->is_object()) {
            entry["TitleDisplayName"] = other->value("DisplayName", "");
            if (other->contains("FacebookId")) entry["FacebookInfo"] = {{"FacebookId", (*other)["FacebookId"]}};
        }
        out.push_back(std::move(entry));
    }
    return Json{{"Friends", out}};
}

// Accepts two forms of friend in a seed: a plain id, or an object with PlayFabId and Tags. The
// list replaces whatever friends the player had; without a list they stay as they are.
void SeedFriends(Json& player, const Json& seedPlayer) {
    if (const auto friends = seedPlayer.find("Friends"); friends != seedPlayer.end() && friends->is_array()) {
        Json map = Json::object();
        for (const Json& f : *friends) {
            if (f.is_string()) map[f.get<std::string>()] = Json::array();
            // For a plain id this is "", so the loop moves on with the entry just made.
            const std::string id = TextParam(f, "PlayFabId");
            if (id.empty()) continue;
            Json tags = Json::array();
            if (const auto t = f.find("Tags"); t != f.end() && t->is_array())
                for (const Json& tag : *t)
                    if (tag.is_string()) tags.push_back(tag);
            map[id] = std::move(tags);
        }
        player["Friends"] = std::move(map);
    }
    Json profile = Json::object();
    for (const char* name : {"Level", "Male", "LastSeen", "Monsters", "Experience", "Collections"})
        if (const auto v = seedPlayer.find(name); v != seedPlayer.end() && v->is_number_integer()) profile[name] = *v;
    // The profile is replaced as a whole, and only when the seed gives at least one integer field.
    if (!profile.empty()) player["Profile"] = std::move(profile);
}

// Adds the missing half where one player lists another who does not list them back. Entries that
// exist on both sides are left alone even if their tags disagree. Returns the ids of the players
// who gained an entry.
std::set<std::string> MirrorFriends(Json& state) {
    std::set<std::string> changed;
    if (!state["players"].is_object()) return changed;
    // Collected first and written after the loops, so that no friend map gains entries while maps
    // are being walked.
    std::vector<std::tuple<std::string, std::string, Json>> missing;  // at, friend, tags
    for (auto& [id, p] : state["players"].items()) {
        if (!p.is_object() || !p.contains("Friends")) continue;
        for (const auto& [other, tags] : FriendMap(p).items()) {
            Json* o = PlayerOf(state, other);
            if (!o || other == id || FriendMap(*o).contains(id)) continue;
            // Seen from the other side, sent and received swap: if A holds B with "Invite", B gets
            // A with "Request". "Removable" and an empty list mirror unchanged.
            Json mirrored = Json::array();
            if (HasTag(tags, kInvite)) mirrored.push_back(kRequest);
            if (HasTag(tags, kRequest)) mirrored.push_back(kInvite);
            if (HasTag(tags, kRemovable)) mirrored.push_back(kRemovable);
            missing.emplace_back(other, id, std::move(mirrored));
        }
    }
    for (auto& [at, id, tags] : missing) {
        SetTags(*PlayerOf(state, at), id, std::move(tags));
        changed.insert(at);
    }
    return changed;
}

// Gives a new player the friends, invitations and gifts listed under the state's "welcome".
// Returns the ids of changed players, the new one included; the set is empty when there is no
// welcome or no such player.
std::set<std::string> WelcomeNewPlayer(Json& state, const std::string& id) {
    std::set<std::string> changed;
    const auto welcome = state.find("welcome");
    Json* me = PlayerOf(state, id);
    if (welcome == state.end() || !welcome->is_object() || !me) return changed;
    // Skips the new player's own id and ids without a player, so the loops below can dereference
    // PlayerOf directly.
    auto ids = [&](const char* name) {
        std::vector<std::string> out;
        if (const auto list = welcome->find(name); list != welcome->end() && list->is_array())
            for (const Json& v : *list)
                if (v.is_string() && v != id && PlayerOf(state, v.get<std::string>()))
                    out.push_back(v.get<std::string>());
        return out;
    };
    for (const std::string& f : ids("Friends")) {
        SetTags(*me, f, Json::array({kRemovable}));
        SetTags(*PlayerOf(state, f), id, Json::array({kRemovable}));
        changed.insert(f);
    }
    // Here the listed player is the sender, so the new player can accept or decline. An id in both
    // lists ends up pending, because these tags overwrite those of the loop above.
    for (const std::string& f : ids("Invites")) {
        SetTags(*me, f, Json::array({kRequest}));
        SetTags(*PlayerOf(state, f), id, Json::array({kInvite}));
        changed.insert(f);
    }
    // Windows file time of now; entries made in one welcome differ by their order.
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // File time counts 100-nanosecond steps from 1601, so a millisecond is 10,000 of them and the
    // constant is the distance to 1970. One second after 1970 gives 116444736010000000.
    long long fileTime = now * 10'000LL + 116'444'736'000'000'000LL;
    Json& data = (*me)["Data"];
    if (!data.is_object()) data = Json::object();
    for (const auto& [list, prefix] : {std::pair{"Gifts", "answer_"}, std::pair{"Asks", "request_"}}) {
        const auto entries = welcome->find(list);
        if (entries == welcome->end() || !entries->is_array()) continue;
        for (const Json& e : *entries) {
            const std::string from = TextParam(e, "From"), item = TextParam(e, "Item");
            if (!PlayerOf(state, from) || !GiftableItemPath(item)) continue;
            // The same key shape that KeyFrom accepts, so the named sender can later delete the
            // entry through RemoveRequests. Raising the time by one for each entry keeps two gifts
            // from one sender under separate keys.
            data[prefix + from + "_" + std::to_string(fileTime++)] = {
                {"Value", item}, {"Permission", "Public"}, {"LastUpdated", ""}};
        }
    }
    changed.insert(id);
    return changed;
}

// The same id gives the same code each time, so codes need no storage. The way back from a code to
// an id is a search that computes the code of each player.
std::string InviteCodeOf(const std::string& playFabId) {
    std::string code = GameServer::Digest("invite-code:" + playFabId).substr(0, 8);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

void RegisterFriendScripts() {
    // The script registry is shared, so repeated calls, also from several threads, register the
    // scripts just once.
    static std::once_flag once;
    std::call_once(once, [] {
        for (auto& [name, script] : FriendScripts()) GameServer::RegisterScript(name, std::move(script));
    });
}

void InstallInviteCodes(httplib::Server& http, GameServer& server) {
    http.Post("/i/", [&server](const httplib::Request& req, httplib::Response& res) {
        // The request works on its own copy of the state, so the search below is not affected by
        // scripts running meanwhile.
        const Json state = server.State();
        const Json& players = state.contains("players") ? state["players"] : Json::object();
        std::string answer;
        // When both parameters are sent, the id wins and the code is ignored.
        if (req.has_param("PLAYFAB_ID")) {
            const std::string id = req.get_param_value("PLAYFAB_ID");
            if (id.empty() || !players.contains(id)) {
                res.status = 404;
                res.set_content("unknown player", "text/plain");
                return;
            }
            answer = InviteCodeOf(id);
        } else if (req.has_param("INVITE_CODE")) {
            const std::string code = req.get_param_value("INVITE_CODE");
            // An unknown code is not an HTTP error: the answer is "0" with a normal status,
            // whereas an unknown id above gets 404. The comparison is exact, so a code typed in
            // lower case does not match.
            answer = "0";
            for (const auto& [id, p] : players.items())
                if (InviteCodeOf(id) == code) answer = id;
        } else {
            res.status = 400;
            res.set_content("PLAYFAB_ID or INVITE_CODE is required", "text/plain");
            return;
        }
        res.set_content(answer, "text/plain");
    });
}

}  // namespace engine::services::server
