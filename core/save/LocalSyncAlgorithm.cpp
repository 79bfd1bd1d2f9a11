#include "core/save/LocalSyncAlgorithm.h"


void LocalSyncAlgorithm::Sync() {
    // Without a game state there is nothing that could be in agreement.
    OnSaved(sourceSave != nullptr);
}
