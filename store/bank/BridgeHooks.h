#pragma once
// The publisher bridge as the store sees it. store/ is below online/, which owns the bridge control
// ("NativeCtrl") and installs these.
#include <functional>
#include <string>

struct BridgeHooks {
    // A typed message with a parameter text to the publisher's activity.
    static inline std::function<void(int type, const std::string& text)> send;
    // A method of the activity without arguments; its text result ("" without a bridge).
    static inline std::function<std::string(const std::string& method)> call;
    // Message 2; every answer 2 calls back with whether the video succeeded (the handler is kept).
    static inline std::function<void(std::function<void(bool success)>)> showVideoAd;
    // Message 3.
    static inline std::function<void()> showInterstitialAd;
    // Makes the persistent "NativeCtrl" object with the control and the receiver, once.
    static inline std::function<void()> createBridge;

    static void Send(int type, const std::string& text) {
        if (send) send(type, text);
    }
    static std::string Call(const std::string& method) { return call ? call(method) : std::string(); }
};
