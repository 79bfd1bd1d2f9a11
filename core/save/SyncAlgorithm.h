#pragma once
// A way of bringing the local save and a stored copy elsewhere into agreement. The save manager hands it the
// game state and a completion callback, then starts it; the algorithm reports its end, whatever the outcome,
// through OnSaved exactly as its callbacks were added. An algorithm that cannot run may complete inside Sync.
// Requests of an algorithm hold it alive (shared_from_this) until they answer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CurrentGameState;

// A shared-data record an algorithm may load beside the save; none of this game's algorithms does.
class ISharedData {
public:
    virtual ~ISharedData() = default;
};

class SyncAlgorithm : public std::enable_shared_from_this<SyncAlgorithm> {
public:
    using SavedCallback = std::function<void(bool)>;
    using SharedDataLoaded = std::function<void(const std::string&, std::shared_ptr<ISharedData>)>;

    SyncAlgorithm() = default;
    explicit SyncAlgorithm(SharedDataLoaded loaded) : onSharedDataLoaded(std::move(loaded)) {}
    SyncAlgorithm(std::string uid, SharedDataLoaded loaded)
        : userID(std::move(uid)), onSharedDataLoaded(std::move(loaded)) {}
    SyncAlgorithm(std::string uid, bool loadOnly, SharedDataLoaded loaded)
        : userID(std::move(uid)), onSharedDataLoaded(std::move(loaded)), onlyLoad(loadOnly) {}
    virtual ~SyncAlgorithm() = default;

    // Stores the game state to synchronise and adds the callback (when given) to the completion callbacks.
    virtual void Init(std::shared_ptr<CurrentGameState> sourceSave, SavedCallback additionalOnSavedCallback);
    // Starts the synchronisation.
    virtual void Sync() = 0;
    // The generic-data key of what the algorithm keeps in the save; "" for none.
    virtual std::string GetDataTag() { return {}; }
    virtual std::shared_ptr<ISharedData> AllocateDefault() { return nullptr; }
    virtual std::shared_ptr<ISharedData> Deserialize(const std::string&) { return nullptr; }

    const std::shared_ptr<CurrentGameState>& SourceSave() const { return sourceSave; }

    std::string userID;                   // the player's backend id
    SharedDataLoaded onSharedDataLoaded;  // kept for algorithms that load shared data
    bool onlyLoad = false;                // kept for algorithms that only load

protected:
    // Runs every completion callback with the result, in the order they were added.
    void OnSaved(bool res);

    // The game state being synchronised ("saveData"); set by Init.
    std::shared_ptr<CurrentGameState> sourceSave;
    std::vector<SavedCallback> onSavedCallbacks;
};
