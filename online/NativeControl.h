#pragma once
// The publisher's native bridge: numbered messages with a parameter text to the publisher's activity, the
// activity's methods called by name, and its answers, JSON {"type": number or numeric text, "content": text},
// read once per frame. A callback given with a message is kept per number until the activity answers that
// number; every answer then goes to the receiver's doWork. The store's bridge object is "NativeCtrl" (made by
// the store's hooks with its receiver); a control asked for without one is made on "NativeControl".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"

namespace Corvane {

enum class ADResult : std::int32_t { None = 0, Success = 1, Fail = 2 };

// The message numbers of the bridge, and the payment result codes.
struct EventType {
    static constexpr int ShowBanner = 1;
    static constexpr int RewardedVideo = 2;
    static constexpr int Interstitial = 3;
    static constexpr int HideBanner = 5;
    static constexpr int ToastMessage = 10;  // declared; never sent
    static constexpr int USER_INFO = 20;     // carries the channel login's token: never logged
    static constexpr int Pay = 21;
    static constexpr int PropDelivered = 22;
    static constexpr int PayResult = 23;
    static constexpr int Gift = 24;
    static constexpr int CODE_PAY_SUCCESS = 10;
    static constexpr int CODE_PAY_FAIL = 11;
    static constexpr int CODE_PAY_CANCEL = 11;  // the channel does not tell a cancel from a failure
};

struct NativeConstants {
    static inline const std::string Close = "Close";
    static inline const std::string Show = "Show";
    static inline const std::string Click = "Click";
    static inline const std::string Fail = "Fail";
    static inline const std::string Ready = "Ready";
};

struct Tools {
    // Whole seconds since 1970-01-01 00:00 UTC of the application's clock, in decimal digits.
    static std::string getNowTimeStamp();
};

// The one scene component of type T: the one held, else any in the loaded scenes (more than one is logged),
// else one added to the object named T::BridgeObjectName (made, kept across scenes, when missing). An
// abstract T is never made: null without one.
template <typename T>
class BridgeSingleton : public SceneBehaviourEx {
public:
    static T* GetInstance();
    static inline engine::Ref<T> Instance;
};

// The receiver of the activity's answers; the store's is on the bridge object beside the control.
class NativeInterface : public BridgeSingleton<NativeInterface> {
public:
    using videoHandle = std::function<void(ADResult)>;
    static constexpr const char* BridgeObjectName = "NativeInterface";

    // Kept after each call: a repeated video answer calls it again.
    videoHandle OnVideoHandle;

    virtual void videoClose();
    virtual void videoFail();
    virtual void bannerFail();
    virtual void interstitialFail();
    virtual void interstitialClose();
    // With a callback it becomes the video handler (replacing any earlier one); then sends 2.
    virtual void showVideoAd(std::function<void(ADResult)> callback);
    // Sends 1 when visible, 5 when not.
    virtual void setBannerVisible(bool isVisible);
    virtual void showInterstitialAd();
    virtual void onPayResult(int result, const std::string& goodsId, const std::string& orderId) = 0;
    virtual void onGiftResult(long long result, const std::string& propType, const std::string& msg) = 0;

    // 1 banner failed, 2 video, 3 interstitial, 21 pay result, 24 gift result; others do nothing. An
    // unreadable 21 or 24 is logged and calls nothing.
    void doWork(int type, const std::string& content);
};

class NativeControl : public BridgeSingleton<NativeControl> {
public:
    static constexpr const char* BridgeObjectName = "NativeControl";

    // Set by the store's receiver when the bridge is made; none before.
    engine::Ref<NativeInterface> nativeInterface;

    void initNavInterface(NativeInterface* receiver) { nativeInterface = engine::Ref<NativeInterface>(receiver); }
    void sendMessage(int eventType, std::function<void(const std::string&)> completeCallback) {
        sendMessage(eventType, std::string(), std::move(completeCallback));
    }
    // Any callback pending for the number is dropped; the given one (if any) waits for its answer.
    void sendMessage(int eventType, const std::string& paramter,
                     std::function<void(const std::string&)> completeCallback = {});
    // The activity's method without arguments; its text ("" when it has none).
    std::string sendMessage(const std::string& methodName);
    void clearEvent(int type) { nativeEventDict.erase(type); }
    bool HasPending(int type) const { return nativeEventDict.count(type) != 0; }
    // One answer as the activity sends it.
    void recieveMessageFromAndroid(const std::string& data);

protected:
    void Start() override;
    void Update() override;

private:
    std::map<std::int32_t, std::function<void(const std::string&)>> nativeEventDict;
};

template <typename T>
T* BridgeSingleton<T>::GetInstance() {
    if (T* held = Instance.Get()) return held;
    auto* app = engine::Application::Current();
    if (!app || !engine::Application::isPlaying() || app->TearingDown()) return nullptr;
    std::vector<T*> found;
    for (engine::Scene* scene : app->loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
    if (!found.empty()) {
        if (found.size() > 1) engine::Debug::LogError("singleton objects are not unique ");
        Instance = engine::Ref<T>(found.front());
        return found.front();
    }
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else {
        engine::GameObject* go = engine::GameObject::Find(T::BridgeObjectName);
        if (!go) {
            go = engine::GameObject::Create(T::BridgeObjectName);
            engine::GameObject::DontDestroyOnLoad(go);
        }
        T* made = go->AddComponent<T>();
        Instance = engine::Ref<T>(made);
        return made;
    }
}

}  // namespace Corvane

namespace CorvaneTools {
// The store's copy of the bridge's time stamp.
struct Tools {
    static std::string getNowTimeStamp() { return Corvane::Tools::getNowTimeStamp(); }
};
}  // namespace CorvaneTools
