#pragma once
// The backend facade as far as the start-up needs it: the device login with its outcome event and the
// player's backend id. This build has no backend service: a login completes locally after LoginDelaySeconds
// of game time (never when the delay is negative), with the result LoginSucceeds.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/serial/Schema.h"

class PlayfabController : public LogicControllerSingleton<PlayfabController> {
public:
    // The outcome of every login attempt.
    static inline engine::Event<bool> OnPlayFabLoggedIn;
    static inline engine::Event<std::string> OnPlayFabIDChanged;

    // Seconds of game time a local login takes; negative: it never reports.
    static inline float LoginDelaySeconds = 0.5f;
    static inline bool LoginSucceeds = true;
    static inline const std::string LocalPlayerID = "LocalPlayer";
    static constexpr float ReconnectCheckSeconds = 10.f;

    // Empty until a login succeeds.
    std::string playFabID;
    // The name the backend shows for the player; empty until one is set.
    std::string displayName;

    struct StatisticUpdate {
        std::string StatisticName;
        int Value = 0;
    };
    // Logged in to the backend.
    bool Logged() const { return logged_; }
    // While logged in: runs the cloud script "UpdateLeaderboard" with the list; results are not reported.
    // The local backend records each call in SentStatistics.
    void SetUserStatistic(const std::vector<StatisticUpdate>& updates);
    std::vector<std::vector<StatisticUpdate>> SentStatistics;
    // Writes backend user data (key to text); without a login nothing is written. The local backend records
    // each write in SentUserData.
    struct UserDataWrite {
        std::vector<std::pair<std::string, std::string>> Data;
        bool Public = false;
    };
    void SetUserData(std::vector<std::pair<std::string, std::string>> data, bool isPublic);
    std::vector<UserDataWrite> SentUserData;
    // Puts a file into the player's cloud storage under `key`; without a login nothing is sent. The local
    // backend records each upload in UploadedFiles.
    struct FileUpload {
        std::string Key, Bytes;
    };
    void UploadFile(const std::string& key, std::string bytes);
    std::vector<FileUpload> UploadedFiles;
    // Sets the display name; exactly one callback answers, at once. The local backend records each request
    // in DisplayNameRequests and refuses it with DisplayNameError when that is not empty.
    using TextCallback = std::function<void(const std::string&)>;
    void SetUserDisplayName(const std::string& name, TextCallback onResult, TextCallback onError);
    std::vector<std::string> DisplayNameRequests;
    static inline std::string DisplayNameError;

    // ---- leaderboards. The local backend answers each read at once from LocalLeaderboards (statistic name to
    // entries, best first), which tests and the demo's "CGS/LocalLeaderboards" fill; without a login the error
    // callback answers "not logged in".
    struct LeaderboardEntry {
        std::string DisplayName;
        std::string PlayFabId;
        int StatValue = 0;
        int Position = 0;  // rank from 0
        static void Describe(engine::Schema<LeaderboardEntry>& s) {
            s.Field("DisplayName", &LeaderboardEntry::DisplayName)
                .Field("PlayFabId", &LeaderboardEntry::PlayFabId)
                .Field("StatValue", &LeaderboardEntry::StatValue)
                .Field("Position", &LeaderboardEntry::Position);
        }
    };
    using EntriesCallback = std::function<void(const std::vector<LeaderboardEntry>&)>;
    static inline std::map<std::string, std::vector<LeaderboardEntry>> LocalLeaderboards;
    // Names of the player's friends at the backend, by id.
    static inline std::vector<std::string> LocalFriendIds;
    // A cloud script's answer text by function name, in place of the one the table gives (tests of bad text).
    static inline std::map<std::string, std::string> LocalCloudScriptAnswers;
    // Up to maxCount entries centred on the player (the player included with the local points when absent).
    void GetLeaderboardAroundPlayer(const std::string& statistic, int maxCount, EntriesCallback onResult,
                                    TextCallback onError);
    // The player and the friends on the statistic, best first.
    void GetFriendLeaderboard(const std::string& statistic, EntriesCallback onResult, TextCallback onError);
    // Runs a cloud script with one text argument; its answer is JSON text. "GetTopListForLocation" answers the
    // best entries of the location's board.
    void ExecuteCloudScript(const std::string& function, const std::string& argument, TextCallback onResult,
                            TextCallback onError);
    // Loads "CGS/LocalLeaderboards" into the table once (the demo's invented players).
    static void LoadLocalLeaderboards();

    // Offline with autoLogin: reports failure at once and logs in once the connection is back.
    void Login(bool autoLogin);
    // Ends the running login now with `success` (the local stand-in of the backend's answer).
    void CompleteLogin(bool success);
    bool LoginInProgress() const { return loginInProgress_; }

    // Returns the statics to their start values (test isolation within one process).
    static void ResetForTests();

protected:
    void InternalDispose() override;

private:
    static inline bool localBoardsLoaded_ = false;
    engine::Routine DelayedLogin(float seconds);
    engine::Routine WaitForConnection();
    void CancelRoutines();

    bool loginInProgress_ = false;
    bool logged_ = false;
    engine::RoutineHandle loginRoutine_{};
    engine::RoutineHandle reconnectRoutine_{};
    bool reconnectRunning_ = false;
};
