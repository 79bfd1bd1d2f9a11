/*
 * Carries messages between the game and the Android activity through PublisherBridge. A request
 * goes out as a number and a text; the answers come back as JSON, are collected in Update, and go
 * first to the callback kept for their type and then to the receiver's doWork. That method turns
 * them into video, banner, payment or gift events, and the store's receiver passes the last two to
 * the props wrapper. The store code gets in through BridgeHooks, whose functions create the bridge
 * object when it is needed and the game is running.
 */
#include "NativeControl.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"
#include "platform/services/PublisherBridge.h"
#include "store/bank/BridgeHooks.h"
#include "store/bank/CorvanePropsRegainWrapper.h"

using engine::services::PublisherBridge;

namespace Corvane {

namespace {

// Milliseconds from year 1 to 1970-01-01 00:00.
constexpr std::int64_t kBridgeUnixEpochMs = 62135596800000LL;

// An integer given as a number or as its decimal text (a leading minus allowed); none otherwise.
std::optional<long long> BridgeInteger(const nlohmann::json& v) {
    // A JSON number with a fraction part, such as 3.0, is not an integer here and gives none.
    if (v.is_number_integer()) return v.get<long long>();
    if (!v.is_string()) return std::nullopt;
    const auto& s = v.get_ref<const std::string&>();
    long long out = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12" gives 12, while "12a" stops at the "a" and gives none.
    // A leading plus or space, an empty text and a value too large for long long fail as well.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

// A missing key makes at() throw and a wrong type throws below. Both derive from std::exception,
// so the one catch in the callers covers them.
long long RequiredInteger(const nlohmann::json& j, const char* key) {
    const auto n = BridgeInteger(j.at(key));
    if (!n) throw std::runtime_error(std::string("\"") + key + "\" is not an integer");
    return *n;
}

// The reference points into `j`, so callers copy the text before the parsed document goes out of
// scope.
const std::string& RequiredText(const nlohmann::json& j, const char* key) {
    const auto& v = j.at(key);
    if (!v.is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return v.get_ref<const std::string&>();
}

// The store's receiver: payment and gift results go to the props wrapper.
class PropsRegainReceiver : public NativeInterface {
public:
    void onPayResult(int result, const std::string& goodsId, const std::string& orderId) override {
        CorvanePropsRegainWrapper::Instance().onPayResult(result, goodsId, orderId);
    }
    void onGiftResult(long long result, const std::string& propType, const std::string& msg) override {
        CorvanePropsRegainWrapper::Instance().onGiftResult(result, propType, msg);
    }
};

// The store's bridge object: "NativeCtrl" with the control and the store's receiver, made once.
NativeControl* MakeStoreBridge() {
    if (auto* held = NativeControl::Instance.Get()) return held;
    auto* app = engine::Application::Current();
    // Outside play mode or while the application is being torn down no object is made; callers
    // must cope with null.
    if (!app || !engine::Application::isPlaying() || app->TearingDown()) return nullptr;
    // An object of that name already in the scene is reused and given only the components it
    // lacks, so the activity, which addresses it by name, does not face two.
    auto* go = engine::GameObject::Find(PublisherBridge::ObjectName);
    if (!go) {
        go = engine::GameObject::Create(PublisherBridge::ObjectName);
        engine::GameObject::DontDestroyOnLoad(go);
    }
    auto* receiver = go->GetComponent<NativeInterface>();
    if (!receiver) receiver = go->AddComponent<PropsRegainReceiver>();
    auto* control = go->GetComponent<NativeControl>();
    if (!control) control = go->AddComponent<NativeControl>();
    // Connects the receiver before the control is handed out, so that answers to the first message
    // already reach doWork.
    control->initNavInterface(receiver);
    return NativeControl::GetInstance();
}

}  // namespace

std::string Tools::getNowTimeStamp() {
    // Whole seconds since 1970 as text; the division drops the milliseconds, so 1999 ms after the
    // epoch gives "1".
    return std::to_string((engine::DateTime::UtcNowMs() - kBridgeUnixEpochMs) / 1000);
}

// ---- NativeInterface

void NativeInterface::videoClose() {
    if (OnVideoHandle) OnVideoHandle(ADResult::Success);
}

void NativeInterface::videoFail() {
    if (OnVideoHandle) OnVideoHandle(ADResult::Fail);
}

void NativeInterface::bannerFail() { engine::Debug::Log("banner load failed....."); }
void NativeInterface::interstitialFail() { engine::Debug::Log("interstitial load failed....."); }
void NativeInterface::interstitialClose() { engine::Debug::Log("interstitial close....."); }

void NativeInterface::showVideoAd(std::function<void(ADResult)> callback) {
    // Stored before the request is sent. The handler stays set after a video ends, and an empty
    // callback leaves the earlier one in place.
    if (callback) OnVideoHandle = [callback = std::move(callback)](ADResult r) { callback(r); };
    if (auto* control = NativeControl::GetInstance()) control->sendMessage(EventType::RewardedVideo, "");
}

void NativeInterface::setBannerVisible(bool isVisible) {
    if (auto* control = NativeControl::GetInstance())
        control->sendMessage(isVisible ? EventType::ShowBanner : EventType::HideBanner, "");
}

void NativeInterface::showInterstitialAd() {
    if (auto* control = NativeControl::GetInstance()) control->sendMessage(EventType::Interstitial, "");
}

// The meaning of `content` depends on the type: a plain word for ads, a JSON object for payments
// and gifts. Unknown types are ignored.
void NativeInterface::doWork(int type, const std::string& content) {
    switch (type) {
        case EventType::ShowBanner:
            // Only a failure is acted on; a banner that was shown needs no reaction.
            if (content == NativeConstants::Fail) bannerFail();
            break;
        case EventType::RewardedVideo:
            // Any text other than exactly "Success", the empty one included, counts as a failed
            // video, so no reward follows from an unclear answer.
            content == "Success" ? videoClose() : videoFail();
            break;
        case EventType::Interstitial:
            content == "Success" ? interstitialClose() : interstitialFail();
            break;
        case EventType::Pay: {
            int result = 0;
            std::string goodsId, orderId;
            // Every field is read before onPayResult is called, so a broken answer is logged and
            // dropped whole. The call stands outside the try, so an error thrown by the receiver
            // is not reported as a parse error.
            try {
                const auto j = nlohmann::json::parse(content);
                result = static_cast<int>(RequiredInteger(j, "payResult"));
                goodsId = RequiredText(j, "goodsId");
                orderId = RequiredText(j, "orderId");
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("pay json parse error...") + e.what());
                return;
            }
            onPayResult(result, goodsId, orderId);
            break;
        }
        case EventType::Gift: {
            long long number = 0;
            std::string propType, msg;
            try {
                const auto j = nlohmann::json::parse(content);
                number = RequiredInteger(j, "propNumber");
                msg = RequiredText(j, "msg");
                // The type may be absent and is then passed on as "", but one that is present and
                // not a text rejects the gift. {"propNumber":"5","msg":"ok"} leads to
                // onGiftResult(5, "", "ok").
                if (j.contains("propType")) propType = RequiredText(j, "propType");
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("gift json parse error...") + e.what());
                return;
            }
            onGiftResult(number, propType, msg);
            break;
        }
        default:
            break;
    }
}

// ---- NativeControl

void NativeControl::Start() {
    // The activity answers to this object by name for the rest of the run.
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void NativeControl::sendMessage(int eventType, const std::string& paramter,
                                std::function<void(const std::string&)> completeCallback) {
    // One callback is kept per type, and the newest request decides: sending without a callback
    // also removes the old one, so it cannot receive an answer meant for the later request.
    nativeEventDict.erase(eventType);
    if (completeCallback) nativeEventDict[eventType] = std::move(completeCallback);
    std::string line = "sendMessageToAndroid ------- type:" + std::to_string(eventType);
    // For this type the parameter is kept out of the log line.
    if (eventType != EventType::USER_INFO) line += " paramter:" + paramter;
    engine::Debug::LogError(line);
    PublisherBridge::Send(eventType, paramter);
}

// Returns its result directly; neither the callback table nor Update takes part.
std::string NativeControl::sendMessage(const std::string& methodName) { return PublisherBridge::Call(methodName); }

// A parse error does not end the method. Whatever was read before it is still delivered: a valid
// type without content goes on with "", and text that is not JSON goes on as type 0 with "".
void NativeControl::recieveMessageFromAndroid(const std::string& data) {
    engine::Debug::LogError("recieveMessageFromAndroid ------ " + data);
    int type = 0;
    std::string content;
    try {
        const auto j = nlohmann::json::parse(data);
        const auto t = BridgeInteger(j.at("type"));
        // Checked before narrowing, since 4294967297 would otherwise turn into type 1.
        if (!t || *t < INT32_MIN || *t > INT32_MAX) throw std::runtime_error("\"type\" is not an integer");
        type = static_cast<int>(*t);
        content = RequiredText(j, "content");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("recieveMessageFromAndroid Exception:") + e.what());
    }
    if (const auto kept = nativeEventDict.find(type); kept != nativeEventDict.end()) {
        // Taken out and erased before the call, because the callback may send the same type again.
        // Erasing afterwards would remove the callback it had just registered.
        const auto callback = std::move(kept->second);
        nativeEventDict.erase(kept);
        callback(content);
    } else {
        // Only a log entry: requests sent through BridgeHooks::send keep no callback, and their
        // answers are handled by the receiver below.
        engine::Debug::LogError("recieveMessageFromAndroid type not exist is dict ---- type:" + std::to_string(type));
    }
    if (auto* receiver = nativeInterface.Get()) receiver->doWork(type, content);
}

// Answers are handled only here, so they wait until a control exists and is being updated.
void NativeControl::Update() {
    for (const auto& answer : PublisherBridge::TakeAnswers()) recieveMessageFromAndroid(answer);
}

namespace {
[[maybe_unused]] const bool nativeControlInstalled = [] {
    BridgeHooks::send = [](int type, const std::string& text) {
        // Without a bridge object the message still goes out directly, but no control is there to
        // take the answer.
        if (auto* c = MakeStoreBridge())
            c->sendMessage(type, text);
        else
            PublisherBridge::Send(type, text);
    };
    BridgeHooks::call = [](const std::string& method) {
        auto* c = MakeStoreBridge();
        return c ? c->sendMessage(method) : PublisherBridge::Call(method);
    };
    BridgeHooks::showVideoAd = [](std::function<void(bool)> ended) {
        auto* c = MakeStoreBridge();
        auto* receiver = c ? c->nativeInterface.Get() : nullptr;
        // Ends the request at once with false, so a caller waiting for the result is not left
        // hanging.
        if (!receiver) {
            if (ended) ended(false);
            return;
        }
        // This wrapper is never empty, so even a request without `ended` replaces the handler of
        // the previous video.
        receiver->showVideoAd([ended](ADResult r) {
            if (ended) ended(r == ADResult::Success);
        });
    };
    BridgeHooks::showInterstitialAd = [] {
        if (auto* c = MakeStoreBridge(); c && c->nativeInterface) c->nativeInterface->showInterstitialAd();
    };
    // Makes the object ahead of any message, so that the activity can already find it by name.
    BridgeHooks::createBridge = [] { MakeStoreBridge(); };
    return true;
}();
}  // namespace

}  // namespace Corvane

QM_COMPONENT(Corvane::NativeControl, "Corvane.NativeControl");
