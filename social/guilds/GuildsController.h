#pragma once
// The client side of the guilds: the player's current guild and whether the player leads it, the guild
// functions of the backend (entity functions, whose names end in "Azure", answer parsed JSON; entity cloud
// scripts answer JSON text that is read here), and the player's guild messages, kept newest first in the
// save under "GuildMessages" with the unseen flag in the player profile.
//
// Every backend answer arrives on the main thread; a null callback is skipped. A guild answer that is no
// object, has no members or carries mistyped members ends in the failure callback with one log line, and
// the current guild stays as it was.
//
// Index: records; message kinds; the controller (state, guild operations, lists and places, messages).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"
#include "platform/serial/Serial.h"
#include "town/friends/FriendRecord.h"

// ---- records

struct GuildMember {
    std::string Id;  // backend player id
    int Points = 0;  // tournament points
    std::string Name;
    std::string EntityId;
    static void Describe(engine::Schema<GuildMember>& s);
};

struct GuildData {
    std::string GroupID;
    std::string GroupName;     // joins, invitations and tournament places address the guild by it
    std::int64_t Created = 0;  // milliseconds since 0001-01-01, UTC
    std::string Emblem;        // the emblem's JSON text
    std::string Language;      // "English", "Chinese", ... as GetLanguage gives
    int Rating = 0;
    std::vector<GuildMember> Members;  // the first is the leader

    // Whole days since Created, halves to the even neighbour, in decimal.
    std::string DaysExist() const;
    static void Describe(engine::Schema<GuildData>& s);
};

// ---- message kinds

// The base of the guild message kinds; `date` is kept under "date" in the save and in the server's messages.
class GuildMessage {
public:
    virtual ~GuildMessage() = default;
    std::int64_t DateMs() const { return date; }  // milliseconds since 0001-01-01, UTC
    void SetDateMs(std::int64_t ms) { date = ms; }
    static void Describe(engine::Schema<GuildMessage>& s);

private:
    std::int64_t date = 0;
};

// One message as "CheckMessagesAzure" lists it: its kind's name and the message as JSON text.
struct GuildMessageContainer {
    std::string MessageType;
    std::string GuildMessageString;
    static void Describe(engine::Schema<GuildMessageContainer>& s);
};

using GuildMessageList = std::vector<std::shared_ptr<GuildMessage>>;

// ---- the controller

class GuildsController : public LogicControllerSingleton<GuildsController> {
public:
    using OnText = std::function<void(const std::string&)>;
    using OnGuild = std::function<void(std::shared_ptr<GuildData>)>;
    using OnGuilds = std::function<void(const std::vector<std::shared_ptr<GuildData>>&)>;
    using OnDone = std::function<void()>;

    // The message kinds the server sends, by name: each reads its JSON text (throwing when it does not read).
    // A kind not listed here is skipped.
    using MessageReader = std::function<std::shared_ptr<GuildMessage>(const std::string& json)>;
    static inline std::map<std::string, MessageReader> MessageKinds;

    struct CreateGuildParameters {
        std::string GroupName, Emblem, PlayfabID, Language;
    };
    struct GetMyGuildRatingLeaderboardResponse {
        int Position = 0;  // the first guild's index in the whole rating
        std::vector<std::shared_ptr<GuildData>> Guilds;
        static void Describe(engine::Schema<GetMyGuildRatingLeaderboardResponse>& s);
    };

    engine::Event<bool> OnMessagesStatusChange;  // the unseen flag's new value
    engine::Event<> OnGuildInfoChanged;          // fetched, created, joined or left

    std::shared_ptr<GuildData> CurrentGuildData;  // null: no guild, or not fetched yet
    bool IsLeader = false;
    bool Inited = false;  // a get-or-join answer was handled

    static bool IsExist() { return IsExists(); }
    std::string CurrentGuildName() const { return CurrentGuildData ? CurrentGuildData->GroupName : std::string(); }
    std::string CurrentGuildID() const { return CurrentGuildData ? CurrentGuildData->GroupID : std::string(); }

    // Once: gets or joins the guild when logged in, else after the next login attempt.
    void Init();

    // ---- the guild
    void GetMyGuild(OnText onSuccess, OnText onError);
    void GetOrJoinGuild(OnText onSuccess, OnText onError);
    void CreateGuild(const std::string& groupName, const std::string& emblem, OnGuild onSuccess, OnText onFail);
    void EditGuild(const std::string& groupName, const std::string& emblem, OnGuild onSuccess, OnText onFail);
    // onSuccess(true): no guild has the name.
    void CheckGuildName(const std::string& guildName, std::function<void(bool)> onSuccess, OnDone onFail);
    // onSuccess(null): the backend refused the join (a full guild).
    void JoinGuild(const std::string& guildName, OnGuild onSuccess, OnText onFail);
    void LeaveGuild(OnDone onSuccess, OnText onFail);
    void KickMember(const GuildMember& member, OnDone onSuccess, OnText onFail);
    // Batches of 10, each sent after the previous one succeeded; onFail once at the first failure.
    void InviteFriendsToGuild(const std::vector<std::shared_ptr<FriendRecord>>& friends, OnDone onSuccess,
                              OnDone onFail);
    void InviteFriends(const std::vector<std::shared_ptr<FriendRecord>>& batch, OnDone onSuccess, OnDone onFail);
    // Fire and forget; nothing without a login.
    void UpdateQuests(int points);

    // ---- lists and places; loaders of the paged list
    void GetGuildsList(int startPosition, OnGuilds guildsReceive, OnText error);
    void GetGuildRating(int startPosition, OnGuilds guildsReceive, OnText error);
    void GetMyGuildRatingLeaderboard(std::function<void(int, const std::vector<std::shared_ptr<GuildData>>&)> receive,
                                     OnText error);
    void GetMyPlaceInLastTournament(std::function<void(int)> onSuccess, OnDone onFail);
    // Maintenance: asks the server to check its guilds and logs its answer.
    void TestId();

    // ---- messages
    // New messages fetched and stored; onSuccess(null) when the server answered none. Not logged: onFail.
    void CheckMessages(std::function<void(const GuildMessageList*)> onSuccess, OnText onFail);
    // Stored newest first, after those of the same date; sets the unseen flag unless `withoutPopup`.
    void AddMessage(std::shared_ptr<GuildMessage> message, bool withoutPopup);
    // Clears the unseen flag and cuts the stored list to its 10 newest, which it returns.
    GuildMessageList GetMessages();
    // The messages window when logged in with unseen messages.
    void ShowMessages();
    // The stored list, made empty in the save when missing; an empty list without a game state.
    GuildMessageList& GuildMessages();
    bool HasUnseenMessages() const;
    // Raises OnMessagesStatusChange when the value changes.
    void SetHasUnseenMessages(bool value);

    // The English name of the current language ("English" for one without a name of its own).
    static std::string GetLanguage();
    static std::string LanguageName(const std::string& code);
    static constexpr int InviteBatchSize = 10;
    static constexpr int MessagesKept = 10;

    using Json = nlohmann::json;
    // The answer as a guild; null with the reason (logged once) when it is none.
    static std::shared_ptr<GuildData> ReadGuild(const Json& result, bool needMembers, std::string& why);
    // A page of guilds as the list scripts answer it; null with the reason when one of them is no guild.
    static std::optional<std::vector<std::shared_ptr<GuildData>>> ReadGuildList(const std::string& text,
                                                                                std::string& why);

protected:
    void InternalDispose() override;

private:
    void SetLeader();
    void ReadGuildPage(const std::string& function, int startPosition, OnGuilds receive, OnText error);
    void SendBatch(std::shared_ptr<std::vector<std::shared_ptr<FriendRecord>>> friends, std::size_t from,
                   OnDone onSuccess, OnDone onFail);
    void OnIdChanged(const std::string& id);

    std::shared_ptr<GuildMessageList> guildMessages;
    GuildMessageList noState_;
    bool initialized = false;
    engine::Connection loggedIn_{}, idChanged_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

QM_SERIALIZABLE(GuildMessage, "GuildMessage, Quillmere");
