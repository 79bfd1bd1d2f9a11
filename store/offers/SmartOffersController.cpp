/*
 * Moves a chain of timed offers from one to the next and keeps the saved record in step with the
 * current one. StartStep enters an offer, and LinkTimers then follows either its life or its
 * delay. The end of a life and a purchase both close the offer, which leads into its delay, on to
 * the named next offer, or to no current offer. The end of a delay goes through ShowNext back to
 * StartStep. Timer and purchase handlers test a shared token first, so that they do nothing once
 * the controller is disposed.
 */
#include "store/offers/SmartOffersController.h"

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "gui/town/TownInterfaceHooks.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"
#include "player/products/ProductsManager.h"

// The container is looked up only here, so the game state must exist when the controller is first
// made; otherwise Init has no chain to start.
SmartOffersController::SmartOffersController() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (state) smartOffersContainer = state->GetModel<SmartOffersModel>(SmartOffersModel::Path);
}

std::shared_ptr<SmartOffersData> SmartOffersController::SmartOffersData() const {
    return smartOffersContainer ? smartOffersContainer->Data() : nullptr;
}

int SmartOffersController::PlayerLevel() {
    return PlayerController::IsExists() && PlayerController::Instance()->PlayerInfo()
               ? PlayerController::Instance()->PlayerInfo()->Level()
               : 0;
}

// A call stopped by a missing container or a low level leaves wasStarted false, so a later call
// can still start the chain.
void SmartOffersController::Init() {
    if (wasStarted) return;
    // The record of the earlier, simpler chain sat in the save-wide generic data; it names nothing here.
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (const auto generic = state ? state->GenericDataStorage() : nullptr;
        generic && generic->GetData(SmartOffersData::DataTypeName)) {
        generic->RemoveData(SmartOffersData::DataTypeName);
        engine::Debug::LogWarning("The save's old generic SmartOffersData is removed; the offer chain keeps its own");
    }
    if (!smartOffersContainer || PlayerLevel() < smartOffersContainer->StartLevel) return;
    const auto data = SmartOffersData();
    if (data && !data->CurrentOffer.empty()) {
        // Null is allowed here: StartStep then begins at the first offer and overwrites the saved
        // name.
        currentOffer = smartOffersContainer->GetOffer(data->CurrentOffer);
        if (!currentOffer)
            engine::Debug::LogWarning("The saved smart offer " + data->CurrentOffer +
                                      " names no offer; the chain starts again");
    }
    StartStep();
    if (PlayerController::IsExists()) {
        std::weak_ptr<int> alive = alive_;
        bought_ = PlayerController::Instance()->OnItemWasBought.Add([alive](std::shared_ptr<ItemModel> item, int) {
            if (!alive.expired()) Instance()->OnItemWasBought(item);
        });
    }
    wasStarted = true;
}

// Enters currentOffer, or the first offer of the container when it is null. If InitTimers fails,
// the offer is left at once and the NextOffer names are followed until an offer accepts.
void SmartOffersController::StartStep() {
    const auto data = SmartOffersData();
    if (!data) return;
    if (!currentOffer) {
        if (smartOffersContainer->SmartOffers.empty()) return;
        currentOffer = smartOffersContainer->SmartOffers.front();
        data->CurrentOffer = currentOffer->Name;
    }
    if (!currentOffer->InitTimers()) {
        ResetCurrentOffer();
        // Each offer is entered at most once: a walk whose closes keep leading on ends all the same.
        std::size_t steps = 0;
        // The counter ends the walk when the names form a ring: with 3 offers it allows at most 4
        // passes.
        while (!data->NextOffer.empty() && steps++ <= smartOffersContainer->SmartOffers.size()) {
            const auto next = smartOffersContainer->GetOffer(data->NextOffer);
            if (!next) {
                engine::Debug::LogWarning("The next smart offer " + data->NextOffer +
                                          " names no offer; the chain ends");
                data->NextOffer.clear();
                break;
            }
            currentOffer = next;
            data->CurrentOffer = next->Name;
            // Cleared before InitTimers, so that a name found on the next pass is a new one and
            // not the one just used.
            data->NextOffer.clear();
            // A life that ran out too closes into its own delay: the walk waits for it.
            if (currentOffer->InitTimers()) break;
        }
    }
    LinkTimers();
}

void SmartOffersController::SendEvent(const std::string& kind, const Offer& offer) const {
    ResourceAnalytics::NewDesignEvent("SmartOffers:" + kind + ":" + offer->Name);
    ResourceAnalytics::NewCustomEvent(
        "SmartOffers:" + kind, {{"OfferName", offer->Name}, {"CurrentLevel", static_cast<double>(PlayerLevel())}});
}

// To be called once per new timer, since each call adds a finish handler and reports again. A life
// takes precedence over a delay, and OnOfferStarted is raised only when the finish handler is in
// place.
void SmartOffersController::LinkTimers() {
    if (!currentOffer) return;
    std::weak_ptr<int> alive = alive_;
    if (const auto& life = currentOffer->LifeTimer()) {
        life->OnTimerFinished.Add([alive](Timer*) {
            if (!alive.expired()) Instance()->OnLifeFinished();
        });
        SendEvent("Started", currentOffer);
        engine::Debug::Log("Offer started: " + currentOffer->Name);
        OnOfferStarted.Raise(currentOffer);
    } else if (const auto& delay = currentOffer->DelayTimer()) {
        delay->OnTimerFinished.Add([alive](Timer*) {
            if (!alive.expired()) Instance()->ShowNext();
        });
        engine::Debug::Log("Offer went to delay: " + currentOffer->Name);
        SendEvent("WentToDelay", currentOffer);
    }
}

// Listeners hear of the end while the offer is still current and not yet closed. When CloseOffer
// returns true, the same offer stays current and its timers are linked anew; otherwise it is
// dropped and the next one, if named, is entered directly.
void SmartOffersController::OnLifeFinished() {
    // A copy of the pointer, because the member may be cleared while the offer is still in use
    // below.
    const Offer offer = currentOffer;
    if (!offer) return;
    engine::Debug::Log("Offer finished: " + offer->Name);
    OnOfferEnded.Raise(offer);
    SendEvent("Finished", offer);
    if (offer->CloseOffer(false)) {
        LinkTimers();
        return;
    }
    ResetCurrentOffer();
    if (const auto data = SmartOffersData(); data && !data->NextOffer.empty()) ShowNext();
}

// Clears the pointer and the saved name together, so that a restart does not resume an offer that
// is over. NextOffer is left alone because callers read it right afterwards.
void SmartOffersController::ResetCurrentOffer() {
    currentOffer = nullptr;
    if (const auto data = SmartOffersData()) data->CurrentOffer.clear();
}

// Takes the name out of NextOffer before StartStep, whose walk reads that field again. If the name
// leads to no offer, StartStep falls back to the first one.
void SmartOffersController::ShowNext() {
    const auto data = SmartOffersData();
    if (!data) return;
    data->CurrentOffer = data->NextOffer;
    data->NextOffer.clear();
    currentOffer = smartOffersContainer->GetOffer(data->CurrentOffer);
    StartStep();
}

void SmartOffersController::OnItemWasBought(const std::shared_ptr<ItemModel>& item) {
    if (!item || !smartOffersContainer) return;
    const Offer offer = smartOffersContainer->GetOfferByItemPack(item->GetFullPath());
    if (!offer) return;
    // Only the offer visible now can be completed. Buying its pack during the delay, or the pack
    // of another offer, does not move the chain.
    if (!currentOffer || !currentOffer->IsVisible() || currentOffer->Name != offer->Name) return;
    engine::Debug::Log("Offer completed: " + offer->Name);
    const auto data = SmartOffersData();
    auto* store = ProductsManager::Current();
    const auto product = store ? store->GetProduct(item->ProductSKU) : nullptr;
    // Equal prices count too: after a purchase at 5, another at 5 takes over the record, while one
    // at 3 leaves it as it is.
    if (data && product && product->info && product->info->Price >= data->LastExpensivePurchasePrice) {
        data->LastExpensivePurchase = offer->Name;
        data->LastExpensivePurchasePrice = product->info->Price;
    }
    OnOfferComplete.Raise(offer);
    if (offer->CloseOffer(true)) {
        LinkTimers();
        SendEvent("Completed", offer);
        return;
    }
    ResetCurrentOffer();
    if (data && !data->NextOffer.empty()) ShowNext();
}

// The local copies keep each timer alive while its finish handlers run. The second null check is
// needed because ending the life can leave no current offer.
void SmartOffersController::SkipDelay() {
    if (!currentOffer) return;
    if (const auto life = currentOffer->LifeTimer()) life->Stop(true);
    if (!currentOffer) return;
    if (const auto delay = currentOffer->DelayTimer()) delay->Stop(true);
}

// The token goes first, so that timers finishing from here on find it expired; their handlers are
// not removed one by one.
void SmartOffersController::InternalDispose() {
    alive_.reset();
    OnOfferStarted.Clear();
    OnOfferComplete.Clear();
    OnOfferEnded.Clear();
    if (PlayerController::IsExists()) PlayerController::Instance()->OnItemWasBought.Remove(bought_);
    DropInstance();
}

namespace {
[[maybe_unused]] const bool smartOffersControllerInstalled = [] {
    TownInterfaceHooks::initSmartOffers = [] { SmartOffersController::Instance()->Init(); };
    // A paid order the last run did not hear of is granted at the next start, before the town starts the
    // chain: the chain starts first, so that the grant moves it in the same save.
    ProductsManager::OnPurchaseVerified.Add(
        [](ProductsManager::Product product, std::string, std::string, std::string, std::string) {
            // The game state is checked before Instance() is called, because the constructor takes
            // the container from it.
            if (!product || !product->Data || !CurrentGameState::IsExist()) return;
            auto* offers = SmartOffersController::Instance();
            const auto& container = offers->SmartOffersContainer();
            // Only a product that belongs to an offer starts the chain early. The town's own call
            // to Init then returns at once.
            if (container && container->GetOfferByItemPack(product->Data->AssignedItem)) offers->Init();
        });
    return true;
}();
}  // namespace
