// The developer window moves the offer chain on.
#include "ho/cheats/CheatHooks.h"
#include "platform/base/Log.h"
#include "store/offers/SmartOffersController.h"

namespace {
// Runs during static initialisation, so the hook is in place without a call; the constant exists
// for that effect alone. SkipDelay is reached only with a current offer.
[[maybe_unused]] const bool smartOfferCheatHooksInstalled = [] {
    CheatHooks::skipOfferDelay = [] {
        if (!SmartOffersController::IsExist() || !SmartOffersController::Instance()->CurrentOffer()) {
            engine::Debug::LogWarning("SkipDelay: no smart offer is current");
            return;
        }
        SmartOffersController::Instance()->SkipDelay();
    };
    return true;
}();
}  // namespace
