#include "core/save/SyncAlgorithm.h"

#include "core/state/CurrentGameState.h"

void SyncAlgorithm::Init(std::shared_ptr<CurrentGameState> save, SavedCallback additionalOnSavedCallback) {
    sourceSave = std::move(save);
    if (additionalOnSavedCallback) onSavedCallbacks.push_back(std::move(additionalOnSavedCallback));
}

void SyncAlgorithm::OnSaved(bool res) {
    // A callback may add callbacks or drop the algorithm: run over a copy.
    const auto callbacks = onSavedCallbacks;
    for (const auto& callback : callbacks) callback(res);
}
