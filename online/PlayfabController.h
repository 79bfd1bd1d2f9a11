#pragma once
// The backend facade: the device login at start-up, the player's id and display name, user data (own and
// other players'), statistics, title data, the server time, and the cloud scripts and functions.
//
// With a backend address (UseBackend: the host's local game server, or one named by the settings) every
// call is a request to that service, answered on a later frame. Without one (tests of other subsystems) a
// stand-in answers locally: a login completes after LoginDelaySeconds of game time with LoginSucceeds, and
// writes are recorded in the Sent... lists.
//
// Sections: events and state; the device login; user data; lookups across players; statistics, time and
// title data; server code; the local stand-in's leaderboards.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "online/backend/BackendLogins.h"
#include "online/backend/BackendTypes.h"
#include "online/friends/FriendsController.h"
#include "online/friends/RequestsController.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/serial/Schema.h"

class PlayfabController : public LogicControllerSingleton<PlayfabController> {
public:
    PlayfabController();
    ~PlayfabController() override;

    // ---- events and state. Cleared when the facade is disposed.
    static inline engine::Event<bool> OnPlayFabLoggedIn;  // end of each device-login attempt
    static inline engine::Event<bool> OnFacebookAccountLinked, OnGoogleAccountLinked, OnAppleAccountLinked,
        OnGameCenterAccountLinked, OnSocialManagerLoginFinished, OnAchievementsManagerLoginFinished;
    static inline engine::Event<std::string> OnPlayFabIDChanged;  // an account link brought another id

    static constexpr int DataUpdateLimit = 10;  // most keys in one user-data write or removal
    static constexpr float ReconnectCheckSeconds = 10.f;
    static constexpr float BatchDelaySeconds = 1.f;

    // The service every new facade talks to; "" (the default) keeps the local stand-in.
    static void UseBackend(std::string baseUrl, std::string titleId);
    static const std::string& BackendUrl();
    engine::services::BackendClient* Client() { return client_.get(); }

    // Empty until a login succeeds. Readers may use the fields; writes of the id go through SetPlayFabID.
    std::string playFabID;
    std::string displayName;
    std::optional<UserAccountInfo> accountInfo;
    const std::string& PlayFabID() const { return playFabID; }
    // Another id (ordinal comparison) is logged and raises OnPlayFabIDChanged once; the same id does nothing.
    void SetPlayFabID(const std::string& id);
    const std::string& DisplayName() const { return displayName; }
    const std::optional<UserAccountInfo>& AccountInfo() const { return accountInfo; }
    // The device login completed; account links never change it.
    bool Logged() const;
    std::optional<std::string> LinkedFacebookID() const;
    bool IsFacebookLinked() const { return accountInfo && accountInfo->FacebookInfo.has_value(); }
    bool IsGoogleLinked() const { return accountInfo && accountInfo->GoogleInfo; }
    bool IsAppleLinked() const { return accountInfo && accountInfo->AppleAccountInfo; }
    bool IsGameCenterLinked() const { return accountInfo && accountInfo->GameCenterInfo; }
    // The logged-in player's entity, for entity functions.
    const std::string& EntityId() const { return entityId_; }
    const std::string& EntityType() const { return entityType_; }

    PlayfabLogin* GetPlayfabLogin() { return playfabLogin_.get(); }
    SocialManagerLogin* GetSocialManagerLogin() { return socialManagerLogin_.get(); }
    GooglePlayLogin* GetGooglePlayLogin() { return googlePlayLogin_.get(); }
    AppleLogin* GetAppleLogin() { return appleLogin_.get(); }
    GameCenterLogin* GetGameCenterLogin() { return gameCenterLogin_.get(); }
    FriendsController* Friends() { return friends_.get(); }
    RequestsController* Requests() { return requests_.get(); }

    // ---- the device login
    // Offline with autoLogin: reports failure at once and logs in once the connection is back (checked now
    // and every ReconnectCheckSeconds).
    void Login(bool autoLogin);
    bool LoginInProgress() const { return loginInProgress_; }
    // The stand-in's login settings: seconds of game time a local login takes (negative: it never reports).
    static inline float LoginDelaySeconds = 0.5f;
    static inline bool LoginSucceeds = true;
    static inline const std::string LocalPlayerID = "LocalPlayer";
    // Ends the stand-in's running login now with `success`.
    void CompleteLogin(bool success);

    // ---- user data. Batches of DataUpdateLimit keys, each sent BatchDelaySeconds after the previous
    // success; onSuccess once after the last, onError with the first failure (later batches are not sent).
    // Not logged in: onError(null), nothing sent.
    using Entries = std::vector<std::pair<std::string, std::string>>;
    void SetUserData(Entries data, UserDataPermission permission,
                     std::function<void(const UpdateUserDataResult&)> onSuccess,
                     std::function<void(const PlayFabError*)> onError);
    void RemoveUserData(std::vector<std::string> keys, std::function<void(const UpdateUserDataResult&)> onSuccess,
                        std::function<void(const PlayFabError*)> onError);
    // Any player's data; `keys` empty reads every key the caller may see.
    void GetUserData(const std::string& userID, std::vector<std::string> keys,
                     std::function<void(const std::string& userID, const GetUserDataResult&)> onSuccess,
                     std::function<void(const PlayFabError*)> onError);
    struct UserDataWrite {
        Entries Data;
        bool Public = false;
    };
    std::vector<UserDataWrite> SentUserData;  // the stand-in's record of writes

    // ---- lookups across players
    // "PushID" of each listed player, one read each; onComplete once with those that have one.
    void GetUsersPushID(const std::vector<std::string>& users,
                        std::function<void(const std::map<std::string, std::string>&)> onComplete);
    void GetPlayFabUsersLinkedWithFB(const std::vector<std::string>& facebookIds,
                                     std::function<void(const std::vector<std::string>&)> onComplete,
                                     std::function<void(const PlayFabError*)> onError);
    void GetUsersDataLinkedWithFB(const std::vector<std::string>& facebookIds, const std::string& dataKey,
                                  std::function<void(const std::map<std::string, std::string>&)> onComplete,
                                  std::function<void(const PlayFabError*)> onError);

    // ---- profile, statistics, time and title data
    using TextCallback = std::function<void(const std::string&)>;
    // Exactly one callback answers; not logged in: onError("Not logged").
    void SetUserDisplayName(const std::string& name, TextCallback onResult, TextCallback onError);
    std::vector<std::string> DisplayNameRequests;  // the stand-in's record
    static inline std::string DisplayNameError;    // the stand-in refuses with it when not empty
    void SetUserEmail(const std::string& email);
    void SetAvatar(const std::string& avatarUrl);

    struct StatisticUpdate {
        std::string StatisticName;
        int Value = 0;
    };
    // While logged in: the cloud script "UpdateLeaderboard" with the list; failures are logged only.
    void SetUserStatistic(const std::vector<StatisticUpdate>& updates);
    std::vector<std::vector<StatisticUpdate>> SentStatistics;  // the stand-in's record
    // The server's UTC time, seconds since 1970. Not logged in: onFail.
    void GetTime(std::function<void(std::int64_t utcSeconds)> onSuccess, std::function<void()> onFail);
    void GetTitleData(std::vector<std::string> keys, std::function<void(const GetTitleDataResult&)> onSuccess,
                      std::function<void(const PlayFabError*)> onError);

    // ---- server code. Results as text (scripts); a script's own failure is logged and reported as error.
    void ExecuteCloudScript(const std::string& function, const std::string& argument, TextCallback onResult,
                            TextCallback onError);
    // The entity forms, for the logged-in player's entity: a script answers text, a function parsed JSON.
    // A script's or function's own failure comes as `Error` with the call's success; a refused request, or
    // no login (null), through onError.
    void ExecuteEntityCloudScript(const std::string& function, nlohmann::json parameter,
                                  std::function<void(const engine::services::BackendClient::ScriptResult&)> onResult,
                                  std::function<void(const PlayFabError*)> onError);
    void ExecuteFunction(const std::string& function, nlohmann::json parameter,
                         std::function<void(const engine::services::BackendClient::FunctionResult&)> onResult,
                         std::function<void(const PlayFabError*)> onError);

    // ---- the local stand-in's leaderboards (statistic name to entries, best first), which tests and the
    // demo's "CGS/LocalLeaderboards" fill; without a login the error callback answers "not logged in".
    struct LeaderboardEntry {
        std::string DisplayName;
        std::string PlayFabId;
        int StatValue = 0;
        int Position = 0;  // rank from 0
        static void Describe(engine::Schema<LeaderboardEntry>& s);
    };
    using EntriesCallback = std::function<void(const std::vector<LeaderboardEntry>&)>;
    static inline std::map<std::string, std::vector<LeaderboardEntry>> LocalLeaderboards;
    static inline std::vector<std::string> LocalFriendIds;
    static inline std::map<std::string, std::string> LocalCloudScriptAnswers;
    void GetLeaderboardAroundPlayer(const std::string& statistic, int maxCount, EntriesCallback onResult,
                                    TextCallback onError);
    void GetFriendLeaderboard(const std::string& statistic, EntriesCallback onResult, TextCallback onError);
    static void LoadLocalLeaderboards();
    // The demo's invented players of "CGS/LocalLeaderboards" as a seed of the local game server (players with
    // their statistics), so that its boards show them beside the player.
    static nlohmann::json DemoPlayersSeed();

    // Returns the statics to their start values (test isolation within one process).
    static void ResetForTests();

protected:
    void InternalDispose() override;

private:
    friend class PlayfabLogin;
    friend class BaseLogin;
    struct DataQueue;
    void SendBatch(std::shared_ptr<DataQueue> queue);
    void OnDeviceLoginFinished(bool success);
    void CollectValues(const std::vector<std::string>& users, const std::string& key,
                       std::function<void(const std::map<std::string, std::string>&)> onComplete);
    void Poll();
    engine::Routine DelayedLogin(float seconds);
    engine::Routine NetworkMonitor();
    void CancelRoutines();
    static std::string& BackendUrlStore();
    static std::string& TitleIdStore();
    static inline bool localBoardsLoaded_ = false;

    std::unique_ptr<engine::services::BackendClient> client_;
    std::unique_ptr<GameCenterLogin> gameCenterLogin_;
    std::unique_ptr<PlayfabLogin> playfabLogin_;
    std::unique_ptr<SocialManagerLogin> socialManagerLogin_;
    std::unique_ptr<GooglePlayLogin> googlePlayLogin_;
    std::unique_ptr<AppleLogin> appleLogin_;
    std::unique_ptr<FriendsController> friends_;
    std::unique_ptr<RequestsController> requests_;
    std::string entityId_, entityType_;
    // Answers that arrive after disposal find this gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<int> delayedCalls_;
    engine::Connection pollConnection_{};
    bool polling_ = false;
    bool loginInProgress_ = false;
    engine::RoutineHandle loginRoutine_{};
    engine::RoutineHandle monitorRoutine_{};
    bool monitorRunning_ = false;
};
