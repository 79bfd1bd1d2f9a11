#pragma once
// The backend's friends: the friend list, levels and profiles of other players, friend operations run as
// cloud scripts, people the server proposes to invite, and the invite-code service (form POSTs to
// invitesGeneratorURL). It keeps no friend list of its own: the one-minute cache is the gifts controller's.
//
// Every operation answers once, on the main thread, through the callbacks it is given; guards that fail answer
// at once without a request. A script answer that cannot be read ends in the error path with one log line.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/backend/BackendLogins.h"
#include "platform/engine/scenes/Routine.h"
#include "town/npc/FriendCitizen.h"
#include "town/friends/FriendRecord.h"

class FriendsController : public BasePlayfabController {
public:
    using Friend = FriendRecord;
    using FriendPtr = std::shared_ptr<Friend>;
    using FriendList = std::vector<FriendPtr>;
    using FriendDataForCitizen = ::FriendDataForCitizen;

    // The answer of "GetFriendProfile".
    struct FriendProfile {
        int Level = 0;
        int FriendsNum = 0;
        int Monsters = 0;
        int Experience = 0;
        int Collections = 0;
        int Male = 0;               // 1: the avatar is male
        std::int64_t LastSeen = 0;  // UTC milliseconds since year 1; 0 = never seen
        static void Describe(engine::Schema<FriendProfile>& s);
    };
    // The parameter of the friend-operation scripts.
    struct Invite {
        std::string SourceID;
        std::string TargetID;
        static void Describe(engine::Schema<Invite>& s);
    };
    // The answer of "AddFriendv2"; ErrorCode "0" is success, "-4" already friends.
    struct AddFriendResult {
        std::string FriendName;
        std::string ErrorCode;
        static void Describe(engine::Schema<AddFriendResult>& s);
    };

    using OnList = std::function<void(const FriendList&)>;
    using OnError = std::function<void(const PlayFabError*)>;
    using OnDone = std::function<void(bool)>;
    using OnText = std::function<void(bool, const std::string&)>;

    explicit FriendsController(PlayfabController* host);
    ~FriendsController() override { *alive_ = false; }

    // The invite-code service's address; set from the settings (or beside the backend) at construction.
    std::string invitesGeneratorURL;
    std::string inviteCode;  // the player's own code once fetched
    bool isTutorialMode = false;
    // The address every new controller takes; "" puts the service beside the backend ("<backend>/i/").
    static inline std::string InvitesURL;

    // Tutorial mode: the one tutorial friend at once. Not logged in: onError(null).
    void GetFriends(bool loadLevels, OnList onComplete, OnError onError);
    // Fills `Level` of every friend with an id in place, then onComplete(friends) once.
    void GetFriendsLevels(const FriendList& friends, OnList onComplete, OnError onError);
    // Sets the friend's Level from the backend; onComplete also on failure.
    void GetPlayerLevel(const FriendPtr& friendRecord, std::function<void()> onComplete);
    // Null on any failure.
    void GetPlayerProfile(const FriendPtr& friendRecord,
                          std::function<void(std::shared_ptr<FriendProfile>)> onComplete);
    void GetPeopleForInvite(OnList onComplete, OnError onError);
    // (true, the friend's name) or (false, an error code or message).
    void AddFriend(const std::string& friendID, OnText onComplete);
    void InviteFriend(const FriendPtr& friendRecord, OnDone onComplete);
    // Only for a friend tagged "Request"; false at once otherwise.
    void AcceptInvite(const FriendPtr& friendRecord, OnDone onComplete);
    void DeclineInvite(const FriendPtr& friendRecord, OnDone onComplete);
    void RemoveFriend(const FriendPtr& friendRecord, OnDone onComplete);
    // Served from inviteCode once one request succeeded.
    void GetInviteCode(OnText onComplete);
    // (true, the owner's id); (false, "0") for an unknown code; (false, "") when the service was not reached.
    void GetPlayerFromInviteCode(const std::string& code, OnText onComplete);
    void SetTutorialMode(bool on) { isTutorialMode = on; }

    void Dispose() override;

private:
    bool LoggedIn() const;
    std::string OwnID() const;
    // One cloud script: onResult with its text, or onFail with the error (null: a script's own failure).
    void RunScript(const std::string& name, nlohmann::json parameter, std::function<void(const std::string&)> onResult,
                   std::function<void(const PlayFabError*, const std::string& report)> onFail);
    void FriendOperation(const std::string& script, const FriendPtr& friendRecord, OnDone onComplete);
    engine::Routine GetInviteCodeRoutine(OnText onComplete);
    engine::Routine GetPlayerFromInviteCodeRoutine(std::string code, OnText onComplete);
    // Answers that arrive after disposal find this false.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
