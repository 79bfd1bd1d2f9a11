#include "LockLocationTask.h"

#include "core/state/CurrentGameState.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"

bool LockLocationTask::Execute() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto location = state && !Destination.empty() ? state->GetModel<LocationModel>(Destination) : nullptr;
    if (!location) {
        engine::Debug::LogError("LockLocationTask: no location " + Destination);
        return true;
    }
    LockLocation(location);
    return true;
}

void LockLocationTask::LockLocation(const std::shared_ptr<LocationModel>& location) {
    const auto data = location ? location->LocationData() : nullptr;
    if (!InvItem || !data) return;
    InvItem->Percentage = 1;
    const auto entry = data->ContainsItem(InvItem->ItemName, data->ItemsNeeded);
    if (!entry) {
        data->ItemsNeeded.insert(data->ItemsNeeded.begin(), InvItem->CloneItem());
    } else if (entry->Count == 0) {
        entry->Count = InvItem->Count;
        entry->Percentage = InvItem->Percentage;
    }
    if (LockTime != 0 && BaseGameController::Exists()) {
        auto timer = std::make_shared<Timer>(location->LockTimerName(), LockTime);
        if (auto link = timer->Start()) location->AddLinkedTimer(link);
    }
}
