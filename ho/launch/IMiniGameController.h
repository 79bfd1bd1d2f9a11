#pragma once
// The launcher's side of one mini-game kind: it mounts the location and starts the mini-game's level.
#include <memory>

class LocationModel;

class IMiniGameController {
public:
    virtual ~IMiniGameController() = default;
    virtual void MountLocationModel(const std::shared_ptr<LocationModel>& location) = 0;
    // True when the level change was started.
    virtual bool LaunchScene() = 0;
    // The objects the mini-game counts as found in a whole play.
    virtual int ItemsCount() const = 0;
    virtual void Dispose() = 0;
};
