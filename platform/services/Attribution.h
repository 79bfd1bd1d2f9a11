#pragma once
// The local stand-in for the attribution service: it keeps the events sent so that tests and the
// diagnostics can see them; nothing leaves the device.
#include <string>
#include <vector>

namespace engine::services {

struct AttributionEvent {
    std::string kind;  // "AdView"
    std::string adType;
    std::string placement;
    std::string mediationName;
};

class Attribution {
public:
    // An ad the player watched: its type ("Rewarded"), where it was offered and the mediation that served it.
    static void SendAdView(const std::string& adType, const std::string& placement, const std::string& mediationName);
    static std::vector<AttributionEvent> Sent();
    static void ClearSent();
};

}  // namespace engine::services
