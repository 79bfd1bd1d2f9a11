#pragma once
// The local stand-in for the attribution service: it keeps the events sent so that tests and the
// diagnostics can see them; nothing leaves the device.
#include <string>
#include <utility>
#include <vector>

namespace engine::services {

struct AttributionEvent {
    std::string kind;  // "AdView" or "Purchase"
    std::string adType;
    std::string placement;
    std::string mediationName;
    // Purchases: the product's name, price and currency, and the store's receipt with its signature.
    std::string name;
    float price = 0;
    std::string currency, receipt, signature;
};

class Attribution {
public:
    // An ad the player watched: its type ("Rewarded"), where it was offered and the mediation that served it.
    static void SendAdView(const std::string& adType, const std::string& placement, const std::string& mediationName);
    static void SendPurchase(const std::string& name, float price, const std::string& currency,
                             const std::string& receipt, const std::string& signature);
    // Links the install to the player's identity (key to text); throws std::runtime_error while
    // FailIdentityLink is set (the service's own failure).
    static void SetIdentityLink(std::vector<std::pair<std::string, std::string>> identity);
    static std::vector<std::pair<std::string, std::string>> IdentityLink();
    static inline bool FailIdentityLink = false;
    static std::vector<AttributionEvent> Sent();
    // Forgets the events and the identity link.
    static void ClearSent();
};

}  // namespace engine::services
