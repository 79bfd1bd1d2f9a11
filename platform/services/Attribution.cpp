#include "platform/services/Attribution.h"

#include <mutex>

#include "platform/base/NoDestructor.h"

namespace engine::services {
namespace {
struct Store {
    std::mutex mutex;
    std::vector<AttributionEvent> sent;
};
Store& S() {
    static NoDestructor<Store> s;
    return *s;
}
}  // namespace

void Attribution::SendAdView(const std::string& adType, const std::string& placement,
                             const std::string& mediationName) {
    std::lock_guard lock(S().mutex);
    S().sent.push_back({"AdView", adType, placement, mediationName});
}

std::vector<AttributionEvent> Attribution::Sent() {
    std::lock_guard lock(S().mutex);
    return S().sent;
}

void Attribution::ClearSent() {
    std::lock_guard lock(S().mutex);
    S().sent.clear();
}

}  // namespace engine::services
