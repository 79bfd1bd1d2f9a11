#pragma once
// The local channel SDK: the platform's login and payment for Chinese app stores. The game sets one
// listener; the SDK reports on a later frame through it (ready, login, payment outcomes, exit). A payment
// the game asks for waits for the paying player (a test, a tool or the host), who lets it succeed, fail or
// be cancelled. The SDK's success decides nothing: the publisher bridge's result does (PublisherBridge.h).
// The login token is an opaque text for the bridge only; this module never logs it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::services {

class PaymentChannel {
public:
    struct ErrorMsg {
        std::string errMsg;
    };
    struct UserInfo : ErrorMsg {
        std::string uid, userName, token;
    };
    struct PayResult {
        std::string orderId, cpOrderId, extraParam;
    };
    struct OrderInfo {
        std::string goodsID, goodsName, goodsDesc, quantifier, cpOrderID, callbackUrl, extrasParams;
        double price = 0, amount = 0;
        int count = 0;
    };
    struct GameRoleInfo {
        std::string serverName, serverID, gameRoleName, gameRoleID, gameRoleBalance, vipLevel, gameRoleLevel, partyName,
            roleCreateTime, gameRoleGender, gameRolePower, partyId, professionId, profession, partyRoleId,
            partyRoleName, friendlist;
    };
    // Callbacks left empty are not called.
    struct Listener {
        std::function<void()> onInitSuccess;
        std::function<void(const ErrorMsg&)> onInitFailed;
        std::function<void(const UserInfo&)> onLoginSuccess;
        std::function<void(const ErrorMsg&)> onLoginFailed;
        std::function<void(const PayResult&)> onPaySuccess, onPayFailed, onPayCancel;
        std::function<void()> onExitSuccess;
    };

    // The SDK reports ready (or its init failure) on the next frame.
    static void SetListener(Listener listener);
    // Hands the reports due before the current frame to the listener, oldest first; call once per frame.
    static void Pump();

    static void Login();
    static void Logout();
    // The next `count` logins fail; the user of a successful login.
    static void SetLoginFailures(int count);
    static void SetUser(UserInfo user);
    static void SetInitFails(bool fails);
    static int LoginCalls();

    // (operation, record): "createRole", "enterGame", "updateRole".
    static void CreateRole(const GameRoleInfo& role);
    static void EnterGame(const GameRoleInfo& role);
    static void UpdateRole(const GameRoleInfo& role);
    static std::vector<std::pair<std::string, GameRoleInfo>> RoleReports();

    // Asks the paying player; the order waits until it is answered.
    static void Pay(const OrderInfo& order, const GameRoleInfo& role);
    static std::vector<OrderInfo> WaitingOrders();
    // The paying player's answer to a waiting order (by the game's order id); false when none waits.
    static bool Succeed(const std::string& cpOrderId);
    static bool Fail(const std::string& cpOrderId);
    static bool Cancel(const std::string& cpOrderId);

    // Whether the channel shows an exit dialog of its own (false by default).
    static void SetHasExitDialog(bool has);
    static bool IsChannelHasExitDialog();
    // The channel's dialog; the player confirms at once here (onExitSuccess next frame).
    static void Exit();
    static void ExitGame();
    static bool ExitGameAsked();

    // Forgets everything: no listener, nothing waiting, default user and answers.
    static void Reset();
};

}  // namespace engine::services
