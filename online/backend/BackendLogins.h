#pragma once
// The facade's sub-objects: the base of its sub-controllers, the base of its logins, the device login and
// the platform logins. Nothing on this platform starts the platform logins; the Game Center login carries
// the account-link flow (link, force the link, or switch to the account that owns the platform id), the
// Apple login's operations do nothing.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/backend/BackendTypes.h"
#include "platform/base/Event.h"

class PlayfabController;

class BasePlayfabController {
public:
    explicit BasePlayfabController(PlayfabController* host) : hostController(host) {}
    virtual ~BasePlayfabController() = default;
    virtual void Dispose() { hostController = nullptr; }
    PlayfabController* hostController = nullptr;
};

class BaseLogin : public BasePlayfabController {
public:
    explicit BaseLogin(PlayfabController* host);
    virtual void Login() {}
    bool Logged() const { return logged; }
    const std::string& PlayFabID() const { return playFabID; }
    const std::optional<UserAccountInfo>& AccountInfo() const { return accountInfo; }
    const std::string& DisplayName() const { return displayName; }

    // GetPlayerCombinedInfo of this login's player: profile and account info only.
    void GetPlayerInfo(std::function<void(const GetPlayerCombinedInfoResult&)> onComplete,
                       std::function<void(const PlayFabError*)> onFail);
    // Moves this device to this login's account; "already claimed" (1118) counts as done. Any other failure
    // is logged and reaches onFail (null error: no backend).
    void LinkDeviceID(std::function<void()> onComplete, std::function<void(const PlayFabError*)> onFail = {});

    bool logged = false;
    std::string playFabID;
    std::optional<UserAccountInfo> accountInfo;
    std::string displayName;
};

// The device login: an account per device id, made on first use.
class PlayfabLogin : public BaseLogin {
public:
    using BaseLogin::BaseLogin;
    engine::Event<bool> OnPlayFabLoggedIn;
    void Login() override;
    void Dispose() override;

private:
    void Fail(const std::string& report);
};

class AchievementsManager;

// The game service's sign-in as the platform logins use it.
class GameServiceLoginBase : public BaseLogin {
public:
    using BaseLogin::BaseLogin;
    engine::Event<bool> OnAchievementsManagerLoginFinished;
    // Connects the game service (at once when it is connected) and reports through
    // OnAchievementsManagerLoginFinished.
    void Login() override;
    void Dispose() override;

protected:
    static ::AchievementsManager* GameService();
    // After a successful connection, before the report.
    virtual void OnGameServiceConnected() {}

private:
    void OnConnected(bool connected);
    engine::Connection connection_;
};

class GooglePlayLogin : public GameServiceLoginBase {
public:
    using GameServiceLoginBase::GameServiceLoginBase;
    // Never raised: this login has no link flow.
    engine::Event<bool> OnGoogleAccountLinked, OnGoogleAccountUnLinked;
    bool IsGoogleLinked() const { return accountInfo && accountInfo->GoogleInfo; }
    void Dispose() override;
};

class AppleLogin : public BaseLogin {
public:
    using BaseLogin::BaseLogin;
    engine::Event<bool> OnAppleAccountLinked, OnAppleAccountUnLinked;
    bool IsAppleLinked() const { return accountInfo && accountInfo->AppleAccountInfo; }
    static bool IsAppleSignInSupported() { return false; }
    // This platform has no Apple sign-in: all do nothing, and onComplete is never called.
    void Login() override {}
    void Login(bool fromStartup) {}
    void LinkApple(bool force) {}
    void UnlinkApple(std::function<void()> onComplete) {}
    void Dispose() override;
};

class GameCenterLogin : public GameServiceLoginBase {
public:
    using GameServiceLoginBase::GameServiceLoginBase;
    engine::Event<bool> OnGameCenterAccountLinked, OnGameCenterAccountUnLinked;
    bool IsGameCenterLinked() const { return accountInfo && accountInfo->GameCenterInfo; }

    // Links the backend account to the local platform player's id; `force` takes the id from the account
    // that owns it.
    void LinkGameCenter(bool force);
    // Logs in to the backend account that owns the platform id, moves this device to it and reads it.
    void LoginGameCenter(const std::string& id);
    // Logged in only when the account's linked id is the local one.
    void CheckGameCenterLink();
    void UnlinkGameCenter(std::function<void()> onComplete);
    void Dispose() override;

    // How the flow's boxes are shown (tests look at them instead); by default the message box.
    struct Box {
        std::string messageId;
        std::vector<std::pair<std::string, std::function<void()>>> buttons;  // caption id, action (closes the box)
    };
    static inline std::function<void(const Box&)> showBox;

protected:
    void OnGameServiceConnected() override { LinkGameCenter(false); }

private:
    void Settle(bool linked);
    void FailSwitch(const std::string& report);
    static void ShowBox(const Box& box);
};

// The social-network login: no network is connected, so nothing ever raises its events.
class SocialManagerLogin : public BaseLogin {
public:
    using BaseLogin::BaseLogin;
    engine::Event<bool> OnFacebookAccountLinked, OnFacebookAccountUnLinked, OnSocialManagerLoginFinished;
    bool shouldLogin = false;
    bool isTokenRefreshing = false;
    void Login() override {}
    // The social id of the account's profile; "" without account or social info.
    std::string LinkedFacebookID() const {
        return accountInfo && accountInfo->FacebookInfo ? accountInfo->FacebookInfo->FacebookId : std::string();
    }
    bool IsFacebookLinked() const { return accountInfo && accountInfo->FacebookInfo.has_value(); }
};
