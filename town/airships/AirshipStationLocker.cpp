/*
 * Turns a completed play of one location into a new lock on it. OnNotify filters the event, works
 * out the stars from the play's points, lets TokensFor map them to a token count and hands the
 * lock to a LockLocationTask. The static constant at the end stores the factory through which
 * PlayerHooks makes a locker.
 */
#include "town/airships/AirshipStationLocker.h"

#include "core/state/CurrentGameState.h"
#include "ho/HOSettingsModel.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"
#include "player/ItemModel.h"
#include "player/PlayerHooks.h"
#include "quests/LockLocationTask.h"
#include "town/airships/AirshipStationModel.h"

int AirshipStationLocker::TokensFor(int stars) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto settings = state ? state->GetModel<AirshipStationModel>(AirshipStationModel::Path) : nullptr;
    if (!settings) {
        engine::Debug::LogError(AirshipStationModel::Path + " is missing; the station asks one token");
        return 1;
    }
    return settings->GetAlias(stars).Tokens;
}

bool AirshipStationLocker::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (etype != GameEventType::HOCompleted) return false;
    const auto location = source.As<LocationModel>();
    if (!location || location->GetFullPath() != LocationPath) return false;
    const auto state = CurrentGameState::Instance();
    const auto ho = state ? state->GetModel<HOSettingsModel>(HOSettingsModel::Path) : nullptr;
    const auto data = location->HOData();
    // Without settings or play data the stars count as 0, and the table's row for 0 then decides
    // the tokens, or one token if it has none.
    const int stars = ho && data ? ho->GetCurrentSkillLevel(data->Points).Stars : 0;
    LockLocationTask task;
    task.Destination = LocationPath;
    task.InvItem = std::make_shared<InventoryModel::Item>(LockItemName, TokensFor(stars));
    // Linked before LockLocation, so the task already gets the item with its model.
    if (state) task.InvItem->SetLinkedModel(state->GetModel<ItemModel>(LockItemName));
    task.LockLocation(location);
    engine::Debug::Log("Airship station relocked: " + std::to_string(task.InvItem->Count) + " tokens at " +
                       std::to_string(stars) + " stars");
    return true;
}

namespace {
[[maybe_unused]] const bool airshipStationLockerInstalled = [] {
    PlayerHooks::makeStationLocker = [] { return std::make_shared<AirshipStationLocker>(); };
    return true;
}();
}  // namespace
