/*
 * Connects the channel SDK to the game through one listener object made on demand. Start hands the
 * SDK a set of callbacks; a finished initialisation leads to the login, and a login to a bridge
 * message and then the role report. Payment outcomes go to the bridge first and then to the
 * registered payment listener, if there is one.
 */
#include "QuickSDKWrapper.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"
#include "store/bank/BridgeHooks.h"
#include "store/bank/CorvanePropsRegainWrapper.h"
#include "store/bank/QuickSDKProductsManager.h"

namespace {
// Empty before the first Create and again after the listener's OnDestroy, so a later Instance()
// makes a new one.
engine::Ref<QuickSDKWrapper> instance;

void Say(const std::string& title, const std::string& message) {
    engine::Debug::Log("title: " + title + ", message: " + message);
}
}  // namespace

QuickSDKWrapper* QuickSDKWrapper::Instance() {
    Create();
    return instance.Get();
}

void QuickSDKWrapper::Create() {
    if (instance.Get() || !engine::Application::isPlaying()) return;
    auto* go = engine::GameObject::Create("QuickSDKListener");
    engine::GameObject::DontDestroyOnLoad(go);
    // Stored before the bridge hook runs, so a call to Instance() from inside that hook finds this
    // listener instead of making a second one.
    instance = engine::Ref<QuickSDKWrapper>(go->AddComponent<QuickSDKWrapper>());
    if (BridgeHooks::createBridge) BridgeHooks::createBridge();
}

// Outside a running application only the regain wrapper gets the listener. The pointer is kept
// without ownership, so it must be replaced before the listener object goes away.
void QuickSDKWrapper::SetPaymentsListener(QuickSDKPaymentEvents* listener) {
    if (auto* w = Instance()) w->paymentEventsListener = listener;
    CorvanePropsRegainWrapper::Instance().SetPaymentsListener(listener);
}

void QuickSDKWrapper::CreateRole() { SDK::CreateRole(QuickSDKProductsManager::RoleRecord("roleCreateTime")); }

void QuickSDKWrapper::EnterGame() {
    SDK::EnterGame(QuickSDKProductsManager::RoleRecord(QuickSDKProductsManager::NowTimeStamp()));
}

void QuickSDKWrapper::onUpdateRoleInfo() { SDK::UpdateRole(QuickSDKProductsManager::RoleRecord("roleCreateTime")); }

// After false the caller has nothing more to do: the game ends through onExitSuccess once the
// channel reports the exit.
bool QuickSDKWrapper::onExit() {
    if (!SDK::IsChannelHasExitDialog()) return true;
    SDK::Exit();
    return false;
}

void QuickSDKWrapper::Start() {
    engine::Ref<QuickSDKWrapper> self(this);
    SDK::Listener l;
    // Reports come through the living listener only.
    const auto on = [self](auto member) {
        // Takes any number of arguments, so one wrapper serves reports with and without a payload.
        // The call through the member pointer stays virtual, so a subclass's override is the one
        // that runs.
        return [self, member](const auto&... args) {
            if (auto* w = self.Get()) (w->*member)(args...);
        };
    };
    l.onInitSuccess = on(&QuickSDKWrapper::onInitSuccess);
    l.onInitFailed = on(&QuickSDKWrapper::onInitFailed);
    l.onLoginSuccess = on(&QuickSDKWrapper::onLoginSuccess);
    l.onLoginFailed = on(&QuickSDKWrapper::onLoginFailed);
    l.onPaySuccess = on(&QuickSDKWrapper::onPaySuccess);
    l.onPayFailed = on(&QuickSDKWrapper::onPayFailed);
    l.onPayCancel = on(&QuickSDKWrapper::onPayCancel);
    l.onExitSuccess = on(&QuickSDKWrapper::onExitSuccess);
    SDK::SetListener(std::move(l));
}

void QuickSDKWrapper::OnDestroy() {
    // Only the registered listener clears the reference; the end of another instance leaves it in
    // place.
    if (instance.Get() == this) instance = {};
}

void QuickSDKWrapper::onInitSuccess() {
    Say("onInitSuccess", "");
    Login();
}

void QuickSDKWrapper::onInitFailed(const SDK::ErrorMsg& error) { Say("onInitFailed", "msg: " + error.errMsg); }

void QuickSDKWrapper::onLoginSuccess(const SDK::UserInfo& user) {
    Say("onLoginSuccess", "uid: " + user.uid + ", userName: " + user.userName + ", msg: " + user.errMsg);
    // The ordered variant writes the keys as inserted: userName, userId, token.
    nlohmann::ordered_json message;
    message["userName"] = user.userName;
    message["userId"] = user.uid;
    message["token"] = user.token;
    BridgeHooks::Send(20, message.dump());
    CreateRole();
}

void QuickSDKWrapper::onSwitchAccountSuccess(const SDK::UserInfo& user) {
    Say("onLoginSuccess", "uid: " + user.uid + ", userName: " + user.userName + ", msg: " + user.errMsg);
}

void QuickSDKWrapper::onLoginFailed(const SDK::ErrorMsg& error) {
    Say("onLoginFailed", error.errMsg);
    // Nothing here sets the flag back, even after a successful login, so each listener object has
    // a single retry.
    if (secondLogin) return;
    secondLogin = true;
    Login();
}

void QuickSDKWrapper::onLogoutSuccess() { Say("onLogoutSuccess", ""); }

// The log gets all three order fields, the bridge only two: a paid order "A1" is sent as
// {"resultCode":10,"cpOrderId":"A1"}.
void QuickSDKWrapper::PayReport(const SDK::PayResult& result, int resultCode) {
    Say("pay", "orderId: " + result.orderId + ", cpOrderId: " + result.cpOrderId + " ,extraParam" + result.extraParam);
    nlohmann::ordered_json message;
    message["resultCode"] = resultCode;
    message["cpOrderId"] = result.cpOrderId;
    BridgeHooks::Send(23, message.dump());
}

void QuickSDKWrapper::onPaySuccess(const SDK::PayResult& result) {
    PayReport(result, 10);
    if (paymentEventsListener) paymentEventsListener->onPaySuccess(result);
}

void QuickSDKWrapper::onPayFailed(const SDK::PayResult& result) {
    PayReport(result, 11);
    if (paymentEventsListener) paymentEventsListener->onPayFailed(result);
}

void QuickSDKWrapper::onPayCancel(const SDK::PayResult& result) {
    // A cancel carries the same code as a failure, so only the payment listener can tell the two
    // apart.
    PayReport(result, 11);
    if (paymentEventsListener) paymentEventsListener->onPayCancel(result);
}

void QuickSDKWrapper::onExitSuccess() {
    Say("onExitSuccess", "");
    SDK::ExitGame();
}

QM_COMPONENT(QuickSDKWrapper, "QuickSDKWrapper");
