/*
 * Plays the store SDK inside the process: requests never call the listener directly but queue a
 * closure stamped with the current frame, and Pump runs the closures from earlier frames. Login
 * and Exit queue their outcome at once, while an order sits in a waiting list until Succeed, Fail
 * or Cancel names it. Everything shares one state object, and no report arrives until a listener
 * is set and Pump is called in a later frame.
 */
#include "PaymentChannel.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/scenes/Time.h"

namespace engine::services {

namespace {

struct ChannelDue {
    int frame = 0;
    std::function<void(const PaymentChannel::Listener&)> call;
};

struct ChannelState {
    // Recursive because Login holds it while calling Later, which locks it again; a plain mutex
    // would deadlock there.
    std::recursive_mutex mutex;
    PaymentChannel::Listener listener;
    std::vector<ChannelDue> due;
    std::vector<PaymentChannel::OrderInfo> waiting;
    std::vector<std::pair<std::string, PaymentChannel::GameRoleInfo>> roles;
    PaymentChannel::UserInfo user;
    int loginFailures = 0, loginCalls = 0;
    bool initFails = false, exitDialog = false, exitAsked = false;
};

ChannelState& Channel() {
    static ChannelState s;
    return s;
}

PaymentChannel::UserInfo DefaultUser() {
    PaymentChannel::UserInfo u;
    u.uid = "local-user";
    u.userName = "local player";
    u.token = "local-token";
    return u;
}

// Queues a report under the frame it was asked in: one queued in frame 10 is skipped by a Pump in
// frame 10 and run by one in frame 11. The closure gets the listener as an argument, so it reports
// to the one set at delivery, not at the time of asking.
void Later(std::function<void(const PaymentChannel::Listener&)> call) {
    std::lock_guard lock(Channel().mutex);
    Channel().due.push_back({Time::frameCount(), std::move(call)});
}

// Removes the first waiting order with this id and queues its outcome, so a second answer returns
// false unless the same id was paid for twice. Order "A1" is reported with the orderId
// "channel-A1".
bool AnswerPayment(const std::string& cpOrderId, int kind) {
    PaymentChannel::PayResult result;
    {
        auto& s = Channel();
        std::lock_guard lock(s.mutex);
        const auto at = std::find_if(s.waiting.begin(), s.waiting.end(),
                                     [&](const PaymentChannel::OrderInfo& o) { return o.cpOrderID == cpOrderId; });
        if (at == s.waiting.end()) return false;
        // Filled before the erase, which invalidates the iterator.
        result = {"channel-" + cpOrderId, at->cpOrderID, at->extrasParams};
        s.waiting.erase(at);
    }
    Later([result, kind](const PaymentChannel::Listener& l) {
        const auto& call = kind == 0 ? l.onPaySuccess : kind == 1 ? l.onPayFailed : l.onPayCancel;
        if (call) call(result);
    });
    return true;
}

}  // namespace

void PaymentChannel::SetListener(Listener listener) {
    {
        std::lock_guard lock(Channel().mutex);
        Channel().listener = std::move(listener);
    }
    // Read now, so SetInitFails has to come before SetListener to affect this report.
    const bool fails = Channel().initFails;
    Later([fails](const Listener& l) {
        if (!fails && l.onInitSuccess) l.onInitSuccess();
        if (fails && l.onInitFailed) l.onInitFailed({"the channel SDK could not start"});
    });
}

void PaymentChannel::Pump() {
    std::vector<ChannelDue> now;
    Listener listener;
    {
        auto& s = Channel();
        std::lock_guard lock(s.mutex);
        const int frame = Time::frameCount();
        // The stable split keeps reports in the order they were queued. Whatever a callback queues
        // below carries the current frame and so waits for a later Pump.
        const auto later =
            std::stable_partition(s.due.begin(), s.due.end(), [&](const ChannelDue& d) { return d.frame < frame; });
        now.assign(std::make_move_iterator(s.due.begin()), std::make_move_iterator(later));
        s.due.erase(s.due.begin(), later);
        listener = s.listener;
    }
    // Called outside the lock: a listener may ask the SDK again.
    for (const auto& d : now) d.call(listener);
}

void PaymentChannel::Login() {
    auto& s = Channel();
    std::lock_guard lock(s.mutex);
    ++s.loginCalls;
    // After SetLoginFailures(2) the first two calls are refused and the third succeeds. The
    // outcome is fixed here, not when Pump delivers it.
    if (s.loginFailures > 0) {
        --s.loginFailures;
        Later([](const Listener& l) {
            if (l.onLoginFailed) l.onLoginFailed({"login refused"});
        });
        return;
    }
    // A user with an empty uid counts as not set, and the default replaces it whole, name and
    // token included.
    const UserInfo user = s.user.uid.empty() ? DefaultUser() : s.user;
    Later([user](const Listener& l) {
        if (l.onLoginSuccess) l.onLoginSuccess(user);
    });
}

void PaymentChannel::Logout() {}
void PaymentChannel::SetLoginFailures(int count) { Channel().loginFailures = count; }
void PaymentChannel::SetUser(UserInfo user) {
    std::lock_guard lock(Channel().mutex);
    Channel().user = std::move(user);
}
void PaymentChannel::SetInitFails(bool fails) { Channel().initFails = fails; }
int PaymentChannel::LoginCalls() { return Channel().loginCalls; }

void PaymentChannel::CreateRole(const GameRoleInfo& role) {
    std::lock_guard lock(Channel().mutex);
    Channel().roles.emplace_back("createRole", role);
}
void PaymentChannel::EnterGame(const GameRoleInfo& role) {
    std::lock_guard lock(Channel().mutex);
    Channel().roles.emplace_back("enterGame", role);
}
void PaymentChannel::UpdateRole(const GameRoleInfo& role) {
    std::lock_guard lock(Channel().mutex);
    Channel().roles.emplace_back("updateRole", role);
}
std::vector<std::pair<std::string, PaymentChannel::GameRoleInfo>> PaymentChannel::RoleReports() {
    std::lock_guard lock(Channel().mutex);
    return Channel().roles;
}

void PaymentChannel::Pay(const OrderInfo& order, const GameRoleInfo&) {
    std::lock_guard lock(Channel().mutex);
    Channel().waiting.push_back(order);
}
std::vector<PaymentChannel::OrderInfo> PaymentChannel::WaitingOrders() {
    std::lock_guard lock(Channel().mutex);
    return Channel().waiting;
}
bool PaymentChannel::Succeed(const std::string& cpOrderId) { return AnswerPayment(cpOrderId, 0); }
bool PaymentChannel::Fail(const std::string& cpOrderId) { return AnswerPayment(cpOrderId, 1); }
bool PaymentChannel::Cancel(const std::string& cpOrderId) { return AnswerPayment(cpOrderId, 2); }

void PaymentChannel::SetHasExitDialog(bool has) { Channel().exitDialog = has; }
bool PaymentChannel::IsChannelHasExitDialog() { return Channel().exitDialog; }
void PaymentChannel::Exit() {
    Later([](const Listener& l) {
        if (l.onExitSuccess) l.onExitSuccess();
    });
}
void PaymentChannel::ExitGame() { Channel().exitAsked = true; }
bool PaymentChannel::ExitGameAsked() { return Channel().exitAsked; }

// Queued reports are dropped too, so a login asked for just before is never answered.
void PaymentChannel::Reset() {
    auto& s = Channel();
    std::lock_guard lock(s.mutex);
    s.listener = {};
    s.due.clear();
    s.waiting.clear();
    s.roles.clear();
    s.user = {};
    s.loginFailures = s.loginCalls = 0;
    s.initFails = s.exitDialog = s.exitAsked = false;
}

}  // namespace engine::services
