/*
 * Asks the game state anew on each call; no list is cached.
 */
#include "town/SectorModel.h"

#include "core/state/CurrentGameState.h"

std::vector<std::shared_ptr<SectorModel>> SectorModel::All() {
    if (!CurrentGameState::IsExist()) return {};
    return CurrentGameState::Instance()->GetAllModelsInGroup<SectorModel>(GroupPath);
}
