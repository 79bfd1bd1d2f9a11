/*
 * Holds ad views, purchases and one identity link in a single process-wide store and hands copies
 * of them back to readers. One mutex guards both the events and the link. A send builds its event
 * in a local variable and takes the lock only to append it, so events stand in the order in which
 * their senders got the lock.
 */
#include "platform/services/Attribution.h"

#include <mutex>
#include <stdexcept>

#include "platform/base/NoDestructor.h"

namespace engine::services {
namespace {
struct Store {
    std::mutex mutex;
    std::vector<AttributionEvent> sent;
    std::vector<std::pair<std::string, std::string>> identity;
};
// Built on the first call; the language makes concurrent first calls build it only once.
Store& S() {
    static NoDestructor<Store> s;
    return *s;
}
}  // namespace

void Attribution::SendAdView(const std::string& adType, const std::string& placement,
                             const std::string& mediationName) {
    AttributionEvent e;
    e.kind = "AdView";
    e.adType = adType;
    e.placement = placement;
    e.mediationName = mediationName;
    std::lock_guard lock(S().mutex);
    S().sent.push_back(std::move(e));
}

void Attribution::SendPurchase(const std::string& name, float price, const std::string& currency,
                               const std::string& receipt, const std::string& signature) {
    AttributionEvent e;
    e.kind = "Purchase";
    e.name = name;
    e.price = price;
    e.currency = currency;
    e.receipt = receipt;
    e.signature = signature;
    std::lock_guard lock(S().mutex);
    S().sent.push_back(std::move(e));
}

std::vector<AttributionEvent> Attribution::Sent() {
    // The returned copy is made before the guard unlocks, so a caller can walk it while others
    // send.
    std::lock_guard lock(S().mutex);
    return S().sent;
}

void Attribution::SetIdentityLink(std::vector<std::pair<std::string, std::string>> identity) {
    // Throwing before the assignment leaves an earlier link in place.
    if (FailIdentityLink) throw std::runtime_error("identity link refused");
    std::lock_guard lock(S().mutex);
    S().identity = std::move(identity);
}

std::vector<std::pair<std::string, std::string>> Attribution::IdentityLink() {
    std::lock_guard lock(S().mutex);
    return S().identity;
}

void Attribution::ClearSent() {
    std::lock_guard lock(S().mutex);
    S().sent.clear();
    S().identity.clear();
}

}  // namespace engine::services
