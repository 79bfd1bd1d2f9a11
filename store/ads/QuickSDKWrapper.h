#pragma once
// The game's listener of the channel SDK on the persistent object "QuickSDKListener": it logs in when the
// SDK is ready (one retry after a failure), hands the login to the publisher bridge (20; the token never
// reaches the log), reports the player's role, relays every payment report to the bridge (23) and to the
// payment listener, and handles the channel's exit dialog.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/services/PaymentChannel.h"

class QuickSDKPaymentEvents;

class QuickSDKWrapper : public SceneBehaviourEx {
public:
    using SDK = engine::services::PaymentChannel;

    // The listener, made with the bridge objects on first use; null outside a running application.
    static QuickSDKWrapper* Instance();
    // Makes "QuickSDKListener" and the bridge's "NativeCtrl" once; both survive scene changes.
    static void Create();
    static void SetPaymentsListener(QuickSDKPaymentEvents* listener);
    static void Login() { SDK::Login(); }
    static void Logout() { SDK::Logout(); }
    static void CreateRole();
    static void EnterGame();
    void onUpdateRoleInfo();
    // True when the channel has no exit dialog of its own (the game's quit window opens); else the channel's
    // dialog is shown and false returned.
    static bool onExit();

    virtual void onInitSuccess();
    virtual void onInitFailed(const SDK::ErrorMsg& error);
    virtual void onLoginSuccess(const SDK::UserInfo& user);
    virtual void onSwitchAccountSuccess(const SDK::UserInfo& user);
    virtual void onLoginFailed(const SDK::ErrorMsg& error);
    virtual void onLogoutSuccess();
    virtual void onPaySuccess(const SDK::PayResult& result);
    virtual void onPayFailed(const SDK::PayResult& result);
    virtual void onPayCancel(const SDK::PayResult& result);
    virtual void onExitSuccess();

    QuickSDKPaymentEvents* paymentEventsListener = nullptr;
    bool secondLogin = false;

protected:
    void Start() override;
    void Update() override { SDK::Pump(); }
    void OnDestroy() override;

private:
    void PayReport(const SDK::PayResult& result, int resultCode);
};
