/*
 * Stands between the publisher bridge and the game for payment results and gift codes. A payment
 * result goes to the registered listener, and its order is acknowledged to the bridge only if the
 * listener returns true. A gift code is sent with a callback that is kept until the answer
 * arrives, another code replaces it or the state is reset. At static initialization the options'
 * promo-code hook is pointed at the single instance.
 */
#include "store/bank/CorvanePropsRegainWrapper.h"

#include "gui/options/OptionsHooks.h"
#include "platform/base/Log.h"
#include "store/bank/BridgeHooks.h"
#include "store/bank/QuickSDKProductsManager.h"

CorvanePropsRegainWrapper& CorvanePropsRegainWrapper::Instance() {
    static CorvanePropsRegainWrapper wrapper;
    return wrapper;
}

void CorvanePropsRegainWrapper::SetPaymentsListener(QuickSDKPaymentEvents* listener) {
    paymentEventsListener = listener;
    engine::Debug::Log("CorvanePropsRegainWrapper: the payments listener is set");
}

bool CorvanePropsRegainWrapper::SendPromoCode(const std::string& codeName, Answer onComplete) {
    if (codeName.size() != CodeLength) {
        engine::Debug::LogError("The gift-code exchange takes only codes of " + std::to_string(CodeLength) +
                                " characters");
        return false;
    }
    // The old callback is taken out before it runs, so it cannot be called twice. It still hears
    // its own code, because curCodeName changes only afterwards.
    if (auto previous = std::exchange(onCodeProcessed, nullptr)) {
        engine::Debug::LogWarning("The gift code " + curCodeName + " is given up: another code was sent");
        previous(curCodeName, nullptr);
    }
    // Code and callback are stored before the message goes out, so an answer that arrives during
    // Send already finds them.
    curCodeName = codeName;
    onCodeProcessed = std::move(onComplete);
    sent_.push_back(codeName);
    BridgeHooks::Send(24, codeName);
    return true;
}

void CorvanePropsRegainWrapper::onPayResult(int result, const std::string& goodsId, const std::string& orderId) {
    engine::Debug::Log("onPayResult: result=" + std::to_string(result) + ", goodsId=" + goodsId +
                       ", orderId=" + orderId);
    // Without a listener nobody can grant: the result stays with the bridge and comes again at the next start.
    if (!paymentEventsListener) {
        engine::Debug::LogError("onPayResult: no payments listener; the result of " + orderId + " is kept");
        return;
    }
    // False means the listener is not done with the order; leaving out the acknowledgement lets
    // the bridge keep the result.
    if (paymentEventsListener->onPayResult(result, goodsId, orderId)) Acknowledge(orderId);
}

std::shared_ptr<const std::string> CorvanePropsRegainWrapper::GiftContent(long long amount, const std::string& propType,
                                                                          const std::string& msg) {
    if (msg != "success") {
        engine::Debug::LogWarning("The gift code was not redeemed: " + msg);
        return nullptr;
    }
    if (amount < 0) {
        engine::Debug::LogError("The gift answer has no readable amount; nothing is granted");
        return nullptr;
    }
    // "golds" with 50 gives "Items.Resources.Coins 50". An unknown kind gives a non-null empty
    // text, which callers can tell from the null of a refused code.
    std::string item;
    if (propType == "golds") item = "Items.Resources.Coins";
    if (propType == "diamonds") item = "Items.Resources.Crystals";
    return std::make_shared<const std::string>(item.empty() ? std::string() : item + " " + std::to_string(amount));
}

void CorvanePropsRegainWrapper::onGiftResult(long long amount, const std::string& propType, const std::string& msg) {
    engine::Debug::Log("gift result:" + std::to_string(amount) + " proType:" + propType + "  msg:" + msg);
    // Both fields are emptied before the callback runs, so it may send the next code at once, and
    // a repeated answer finds no callback and does nothing.
    auto answer = std::exchange(onCodeProcessed, nullptr);
    const std::string code = std::exchange(curCodeName, std::string());
    if (answer) answer(code, GiftContent(amount, propType, msg));
}

void CorvanePropsRegainWrapper::Acknowledge(const std::string& orderId) { BridgeHooks::Send(22, orderId); }

void CorvanePropsRegainWrapper::Reset() {
    curCodeName.clear();
    onCodeProcessed = nullptr;
    sent_.clear();
}

namespace {
[[maybe_unused]] const bool corvanePropsRegainWrapperInstalled = [] {
    OptionsHooks::sendToBridge = [](const std::string& code, OptionsHooks::PromoAnswer answer) {
        return CorvanePropsRegainWrapper::Instance().SendPromoCode(code, std::move(answer));
    };
    return true;
}();
}  // namespace
