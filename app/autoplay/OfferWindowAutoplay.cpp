/*
 * Hands the town's offer window, or null, to a WindowCloser every frame and remembers the offer's
 * name while the window is visible, because the log line comes after it has gone.
 */
#include "OfferWindowAutoplay.h"

#include "HOAutoplay.h"
#include "platform/base/Log.h"
#include "store/offers/SmartOfferViewController.h"

bool OfferWindowAutoplay::Tick() {
    auto* offer = HOAutoplay::InTown() ? autoplay::OnScreenWindow<SmartOfferViewController>() : nullptr;
    if (offer && offer->State() == ViewController::WindowState::Visible)
        offer_ = offer->smartOffer ? offer->smartOffer->Name : std::string("?");
    const bool busy = closer_.Tick(offer, offer ? offer->closeButton.Get(offer) : nullptr);
    if (closer_.Closed()) engine::Debug::Log("Autoplay: closed the offer window of " + offer_);
    return busy;
}
