#pragma once
// What the options window asks of the features built above the GUI: the backend id and account panel, the
// push token, the device language from the native plugin, the busy indicator, the no-internet box, and the
// promo-code services (the cloud lookup, the publisher bridge's gift-code exchange and the grant of an
// accepted code's items). Each feature installs its answers when its library is linked in.
#include <functional>
#include <memory>
#include <string>

class ViewController;
namespace engine {
class GameObject;
}

struct OptionsHooks {
    // An accepted code's data as its service gives it; null for a refused or unreadable code.
    using PromoData = std::shared_ptr<const void>;
    using PromoAnswer = std::function<void(const std::string& code, PromoData data)>;

    static inline std::function<std::string()> backendPlayerId = [] { return std::string(); };
    static inline std::function<std::string()> pushUserId = [] { return std::string(); };
    // "" when the plugin gives none.
    static inline std::function<std::string()> nativeLanguage;
    // Shows the backend player id in the account panel of the options window.
    static inline std::function<void(engine::GameObject* panel, ViewController* host)> initLoginPanel;
    static inline std::function<void()> showActivityView, hideActivityView;
    // True when online; otherwise shows the no-internet window over `parent`.
    static inline std::function<bool(ViewController* parent)> checkInternet;

    // Looks the code up in cloud storage; answers later.
    static inline std::function<void(const std::string& code, PromoAnswer answer)> processPromoCode;
    // The publisher bridge's gift-code exchange; false when it does not take the code (it answers later
    // when it does).
    static inline std::function<bool(const std::string& code, PromoAnswer answer)> sendToBridge;
    // Turns an accepted code's items into a received-items window.
    static inline std::function<void(const std::string& code, PromoData data)> grantPromoCode;
};
