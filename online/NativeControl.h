#pragma once
// The publisher's native bridge on the persistent object "NativeCtrl": typed messages with a parameter text
// to the publisher's activity, the activity's methods called by name, and its answers, JSON
// {"type": number, "content": text}, read once per frame. A callback given with a message is kept per type
// until the activity answers that type; then the receiver's doWork runs.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"

namespace Corvane {

// The receiver of the activity's answers.
class NativeInterface {
public:
    enum class Result { Success, Fail };
    virtual ~NativeInterface() = default;
    // 1 banner failed, 2 video, 3 interstitial, 21 pay result, 24 gift result; unreadable 21/24 are logged.
    virtual void doWork(int type, const std::string& content);
    // Keeps the callback and sends 2; the answer calls it with Success or Fail.
    void showVideoAd(std::function<void(Result)> callback);
    void showInterstitialAd();

protected:
    virtual void onPayResult(int, const std::string&, const std::string&) {}
    virtual void onGiftResult(long long, const std::string&, const std::string&) {}
};

class NativeControl : public SceneBehaviourEx {
public:
    // The control, made with its object (kept across scenes) on first use.
    static NativeControl* Instance();
    // The callback, when given, is kept until the activity answers this type.
    void sendMessage(int type, const std::string& parameterText, std::function<void(const std::string&)> callback = {});
    // The activity's method without arguments; its text ("" when it has none).
    std::string sendMessage(const std::string& methodName);
    void SetReceiver(std::shared_ptr<NativeInterface> receiver) { receiver_ = std::move(receiver); }
    NativeInterface* Receiver() const { return receiver_.get(); }
    // One answer as the activity sends it.
    void OnMessage(const std::string& json);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::map<int, std::function<void(const std::string&)>> callbacks_;
    std::shared_ptr<NativeInterface> receiver_;
};

}  // namespace Corvane
