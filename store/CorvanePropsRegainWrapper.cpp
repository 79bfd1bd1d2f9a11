/*
 * Holds one pending code with its callback: SendPromoCode stores both and calls the exchange, and
 * OnGiftCodeAnswer hands the result back. OptionsHooks::sendToBridge leads the options code here.
 */
#include "store/CorvanePropsRegainWrapper.h"

#include "gui/options/OptionsHooks.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"

namespace {
std::function<void(const std::string&)> exchange;

void StandInExchange(const std::string&) {
    engine::TweenEngine::delayedCall([] { CorvanePropsRegainWrapper::Instance().OnGiftCodeAnswer(nullptr); }, 1);
}
}  // namespace

CorvanePropsRegainWrapper& CorvanePropsRegainWrapper::Instance() {
    static CorvanePropsRegainWrapper wrapper;
    return wrapper;
}

bool CorvanePropsRegainWrapper::SendPromoCode(const std::string& codeName, Answer onComplete) {
    // A refused code leaves the pending one untouched, and its own callback is not called: seven
    // characters just give false.
    if (codeName.size() != CodeLength) {
        engine::Debug::LogError("The gift-code exchange takes only codes of " + std::to_string(CodeLength) +
                                " characters");
        return false;
    }
    // Code and callback are stored before the exchange runs, since an exchange may answer within
    // the call.
    code_ = codeName;
    onComplete_ = std::move(onComplete);
    sent_.push_back(codeName);
    (exchange ? exchange : StandInExchange)(codeName);
    return true;
}

void CorvanePropsRegainWrapper::OnGiftCodeAnswer(Data data) {
    auto answer = std::move(onComplete_);
    // Emptied before the call, so a second answer reports nothing and a callback stored during the
    // call is not wiped.
    onComplete_ = nullptr;
    if (answer) answer(code_, std::move(data));
}

void CorvanePropsRegainWrapper::SetExchange(std::function<void(const std::string&)> e) { exchange = std::move(e); }

void CorvanePropsRegainWrapper::Reset() {
    code_.clear();
    onComplete_ = nullptr;
    sent_.clear();
    exchange = nullptr;
}

namespace {
[[maybe_unused]] const bool installed = [] {
    OptionsHooks::sendToBridge = [](const std::string& code, OptionsHooks::PromoAnswer answer) {
        return CorvanePropsRegainWrapper::Instance().SendPromoCode(code, std::move(answer));
    };
    return true;
}();
}  // namespace
