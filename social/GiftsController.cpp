#include "GiftsController.h"

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "player/PlayerHooks.h"

namespace {
[[maybe_unused]] const bool giftsControllerInstalled = [] {
    PlayerHooks::ensureGiftsController = [] {
        GiftsController::Instance();
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        if (const auto storage = state ? state->GenericDataStorage() : nullptr)
            storage->GetSafeData<RequestsHistory>(RequestsHistory::DataTypeName,
                                                  [] { return std::make_shared<RequestsHistory>(); });
    };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(RequestsHistory, "RequestsHistory, Quillmere");

void RequestsHistory::Request::Describe(engine::Schema<Request>& s) {
    s.Field("ItemName", &Request::ItemName).Field("Time", &Request::Time);
}

void RequestsHistory::Describe(engine::Schema<RequestsHistory>& s) { s.Field("Requests", &RequestsHistory::Requests); }
