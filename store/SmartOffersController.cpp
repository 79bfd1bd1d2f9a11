/*
 * A chain of offers runs on two alternating states: an offer is visible, or a delay runs towards
 * the next one. Buying the visible offer's item clears it and starts the delay; when the delay
 * ends or is skipped, ShowNext picks the next name. The current name and position live in the game
 * state's generic storage, while the delay is held only in memory. Listeners learn of both changes
 * through OnOfferChanged and then read VisibleOffer.
 */
#include "store/SmartOffersController.h"

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "gui/town/TownInterfaceHooks.h"
#include "player/PlayerController.h"

SmartOffersData* SmartOffersController::Data() const {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    return storage ? storage
                         ->GetSafeData<SmartOffersData>(SmartOffersData::DataTypeName,
                                                        [] { return std::make_shared<SmartOffersData>(); })
                         .get()
                   : nullptr;
}

void SmartOffersController::Init() {
    // The flag is set before the level check, so one instance decides only once. With startLevel 3
    // and a player at level 2, later Init calls on this instance return here even after the level
    // has risen.
    if (initialized_) return;
    initialized_ = true;
    if (!PlayerController::IsExists() || PlayerController::Instance()->PlayerInfo()->Level() < settings.startLevel)
        return;
    started_ = true;
    bought_ = PlayerController::Instance()->OnItemWasBought.Add([this](std::shared_ptr<ItemModel> item, int) {
        auto* data = Data();
        if (!item || !data || data->CurrentOffer.empty() || item->Name() != data->CurrentOffer) return;
        // Clearing comes before the event, so listeners already read an empty offer.
        data->CurrentOffer.clear();
        OnOfferChanged.Raise();
        WaitForNext();
    });
    auto* data = Data();
    if (data && !data->CurrentOffer.empty())
        OnOfferChanged.Raise();  // the saved offer shows again
    else
        WaitForNext();
}

void SmartOffersController::WaitForNext() {
    if (settings.offers.empty()) return;
    // Cancelling the earlier delay keeps two of them from running side by side and advancing the
    // chain twice.
    if (delay_) InstancesManager::CancelRoutine(delay_);
    delay_ = InstancesManager::ExecuteRoutine(Delay(settings.delaySeconds));
}

engine::Routine SmartOffersController::Delay(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The controller may have been disposed meanwhile; only the live one goes on.
    if (!IsExists()) co_return;
    auto* self = Instance();
    // The handle is dropped before ShowNext, so SkipDelay can't act on a delay that has already
    // finished.
    self->delay_ = {};
    self->ShowNext();
}

void SmartOffersController::SkipDelay() {
    if (!delay_) return;
    InstancesManager::CancelRoutine(delay_);
    delay_ = {};
    ShowNext();
}

void SmartOffersController::ShowNext() {
    auto* data = Data();
    if (!data || settings.offers.empty()) return;
    // The modulo wraps the chain and also covers a saved position beyond a shortened list. With
    // three offers, position 3 shows index 0 and saves 1; a negative position starts at 0.
    const int index = data->NextIndex >= 0 ? data->NextIndex % static_cast<int>(settings.offers.size()) : 0;
    data->CurrentOffer = settings.offers[static_cast<std::size_t>(index)];
    data->NextIndex = index + 1;
    OnOfferChanged.Raise();
}

std::string SmartOffersController::VisibleOffer() const {
    // Below the start level a saved offer stays hidden, because started_ is false.
    auto* data = started_ ? Data() : nullptr;
    return data ? data->CurrentOffer : std::string();
}

// The purchase handler captures this, so it has to leave the player's event before the instance is
// dropped.
void SmartOffersController::InternalDispose() {
    if (delay_) InstancesManager::CancelRoutine(delay_);
    delay_ = {};
    if (PlayerController::IsExists()) PlayerController::Instance()->OnItemWasBought.Remove(bought_);
    DropInstance();
}

namespace {
[[maybe_unused]] const bool smartOffersControllerInstalled = [] {
    TownInterfaceHooks::initSmartOffers = [] { SmartOffersController::Instance()->Init(); };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(SmartOffersData, "SmartOffersData, Quillmere");

void SmartOffersData::Describe(engine::Schema<SmartOffersData>& s) {
    s.Field("CurrentOffer", &SmartOffersData::CurrentOffer).Field("NextIndex", &SmartOffersData::NextIndex);
}
