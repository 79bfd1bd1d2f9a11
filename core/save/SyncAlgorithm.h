#pragma once
// A way of bringing the local save and a stored copy elsewhere into agreement. The save manager hands it the
// game state and a completion callback, then starts it; the algorithm reports its end, whatever the outcome,
// through OnSaved exactly as its callbacks were added. An algorithm that cannot run may complete inside Sync.
#include <functional>
#include <memory>
#include <vector>

class CurrentGameState;

class SyncAlgorithm {
public:
    using SavedCallback = std::function<void(bool)>;

    virtual ~SyncAlgorithm() = default;

    // Stores the game state to synchronise and adds the callback (when given) to the completion callbacks.
    virtual void Init(std::shared_ptr<CurrentGameState> sourceSave, SavedCallback additionalOnSavedCallback);
    // Starts the synchronisation.
    virtual void Sync() = 0;

    const std::shared_ptr<CurrentGameState>& SourceSave() const { return sourceSave; }

protected:
    // Runs every completion callback with the result, in the order they were added.
    void OnSaved(bool res);

    std::shared_ptr<CurrentGameState> sourceSave;
    std::vector<SavedCallback> onSavedCallbacks;
};
