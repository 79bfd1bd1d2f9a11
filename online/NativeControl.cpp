#include "NativeControl.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/PublisherBridge.h"
#include "store/bank/BridgeHooks.h"
#include "store/bank/CorvanePropsRegainWrapper.h"

using engine::services::PublisherBridge;

namespace Corvane {

namespace {
engine::Ref<NativeControl> instance;

// A number, or digits as text; none otherwise.
std::optional<long long> Number(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) return std::nullopt;
    const auto& v = j.at(key);
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        return std::stoll(s);
    }
    return std::nullopt;
}

// The store's receiver: payment and gift results go to the props wrapper.
class PropsRegainReceiver : public NativeInterface {
protected:
    void onPayResult(int result, const std::string& goodsId, const std::string& orderId) override {
        CorvanePropsRegainWrapper::Instance().onPayResult(result, goodsId, orderId);
    }
    void onGiftResult(long long amount, const std::string& propType, const std::string& msg) override {
        CorvanePropsRegainWrapper::Instance().onGiftResult(amount, propType, msg);
    }
};
}  // namespace

void NativeInterface::doWork(int type, const std::string& content) {
    try {
        if (type == 21) {
            const auto j = nlohmann::json::parse(content);
            const auto result = Number(j, "payResult");
            if (!result || !j.at("goodsId").is_string() || !j.at("orderId").is_string())
                throw std::runtime_error("payResult, goodsId or orderId unreadable");
            onPayResult(static_cast<int>(*result), j.at("goodsId").get<std::string>(),
                        j.at("orderId").get<std::string>());
        } else if (type == 24) {
            const auto j = nlohmann::json::parse(content);
            if (!j.contains("msg") || !j.at("msg").is_string()) throw std::runtime_error("msg unreadable");
            const auto amount = Number(j, "propNumber");
            const std::string kind =
                j.contains("propType") && j.at("propType").is_string() ? j.at("propType").get<std::string>() : "";
            onGiftResult(amount.value_or(-1), kind, j.at("msg").get<std::string>());
        } else if (type == 1 && content == "Fail") {
            engine::Debug::LogWarning("The banner failed");
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError("Bridge answer of type " + std::to_string(type) + " is dropped: " + e.what());
    }
}

void NativeInterface::showVideoAd(std::function<void(Result)> callback) {
    if (auto* control = NativeControl::Instance())
        control->sendMessage(2, "", [callback = std::move(callback)](const std::string& content) {
            if (callback) callback(content == "Success" ? Result::Success : Result::Fail);
        });
}

void NativeInterface::showInterstitialAd() {
    if (auto* control = NativeControl::Instance()) control->sendMessage(3, "");
}

NativeControl* NativeControl::Instance() {
    if (auto* c = instance.Get()) return c;
    if (!engine::Application::isPlaying()) return nullptr;
    auto* go = engine::GameObject::Create(PublisherBridge::ObjectName);
    engine::GameObject::DontDestroyOnLoad(go);
    auto* control = go->AddComponent<NativeControl>();
    control->SetReceiver(std::make_shared<PropsRegainReceiver>());
    instance = engine::Ref<NativeControl>(control);
    return control;
}

void NativeControl::sendMessage(int type, const std::string& parameterText,
                                std::function<void(const std::string&)> callback) {
    if (callback) callbacks_[type] = std::move(callback);
    PublisherBridge::Send(type, parameterText);
}

std::string NativeControl::sendMessage(const std::string& methodName) { return PublisherBridge::Call(methodName); }

void NativeControl::OnMessage(const std::string& json) {
    int type = 0;
    std::string content;
    try {
        const auto j = nlohmann::json::parse(json);
        type = j.at("type").get<int>();
        content = j.at("content").get<std::string>();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Bridge answer is dropped: ") + e.what());
        return;
    }
    if (const auto kept = callbacks_.find(type); kept != callbacks_.end()) {
        const auto callback = std::move(kept->second);
        callbacks_.erase(kept);
        callback(content);
    }
    if (receiver_) receiver_->doWork(type, content);
}

void NativeControl::Update() {
    for (const auto& answer : PublisherBridge::TakeAnswers()) OnMessage(answer);
}

void NativeControl::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

namespace {
[[maybe_unused]] const bool nativeControlInstalled = [] {
    BridgeHooks::send = [](int type, const std::string& text) {
        if (auto* c = NativeControl::Instance())
            c->sendMessage(type, text);
        else
            PublisherBridge::Send(type, text);
    };
    BridgeHooks::call = [](const std::string& method) {
        auto* c = NativeControl::Instance();
        return c ? c->sendMessage(method) : PublisherBridge::Call(method);
    };
    BridgeHooks::showVideoAd = [](std::function<void(bool)> ended) {
        auto* c = NativeControl::Instance();
        auto* receiver = c ? c->Receiver() : nullptr;
        if (!receiver) {
            if (ended) ended(false);
            return;
        }
        receiver->showVideoAd([ended](NativeInterface::Result r) {
            if (ended) ended(r == NativeInterface::Result::Success);
        });
    };
    BridgeHooks::showInterstitialAd = [] {
        if (auto* c = NativeControl::Instance(); c && c->Receiver()) c->Receiver()->showInterstitialAd();
    };
    BridgeHooks::createBridge = [] { NativeControl::Instance(); };
    return true;
}();
}  // namespace

}  // namespace Corvane

QM_COMPONENT(Corvane::NativeControl, "Corvane.NativeControl");
