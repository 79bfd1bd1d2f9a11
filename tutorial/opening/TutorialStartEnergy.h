#pragma once
// The energy the tutorial play is charged against: the player's energy when an entry step of the play first
// came up, kept in the save-wide generic data under one name for both entries, so that showing a step again
// (or starting the play again after leaving it) charges the same energy.
#include <memory>
#include <string>

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"

namespace TutorialStartEnergy {

inline const std::string DataName = "Tutorial4_StartEnergy";

// The recorded energy; a record of another type under the name is replaced, and one holding -1 takes the
// player's energy now. -1 when there is no game or no generic data (logged).
template <class Record>
int Take() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    const auto record =
        storage ? storage->GetSafeData<Record>(DataName, [] { return std::make_shared<Record>(); }) : nullptr;
    if (!record) {
        engine::Debug::LogError("Tutorial: no generic data for " + DataName + "; the start energy is not kept");
        return -1;
    }
    if (record->energy == -1) record->energy = PlayerController::Instance()->PlayerInfo()->Energy();
    return record->energy;
}

}  // namespace TutorialStartEnergy
