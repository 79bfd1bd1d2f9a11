#pragma once
// The facade's sub-objects: the base of its sub-controllers, the base of its logins, the device login and
// the platform logins that stay idle on this platform (their issues give them their flows).
#include <functional>
#include <optional>
#include <string>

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
    // Moves this device to this login's account; "already claimed" (1118) counts as done.
    void LinkDeviceID(std::function<void()> onComplete);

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

class GooglePlayLogin : public BaseLogin {
public:
    using BaseLogin::BaseLogin;
    engine::Event<bool> OnGoogleAccountLinked, OnGoogleAccountUnLinked, OnAchievementsManagerLoginFinished;
    void Dispose() override;
};

class AppleLogin : public BaseLogin {
public:
    using BaseLogin::BaseLogin;
    engine::Event<bool> OnAppleAccountLinked, OnAppleAccountUnLinked;
    void Dispose() override;
};

class GameCenterLogin : public BaseLogin {
public:
    using BaseLogin::BaseLogin;
    engine::Event<bool> OnGameCenterAccountLinked, OnGameCenterAccountUnLinked, OnAchievementsManagerLoginFinished;
    void Dispose() override;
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
