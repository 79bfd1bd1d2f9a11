#pragma once
// The launcher's side of one mini-game kind: the play's record, the kind's settings node and scene
// activator, the location being played, and the scene way into the mini-game's level.
#include <memory>
#include <string>

class LocationModel;
class MiniGameActivatorBase;
class MiniGameInfo;
class MiniGameSettings;

class IMiniGameController {
public:
    virtual ~IMiniGameController() = default;
    // The record of the play, made on first use.
    virtual std::shared_ptr<MiniGameInfo> BaseInfo() = 0;
    // False (logged, the record kept) for a record of another mini-game kind.
    virtual bool SetBaseInfo(std::shared_ptr<MiniGameInfo> info) = 0;
    // The kind's static settings node; null when the kind has none or the node is missing or of another class.
    virtual std::shared_ptr<MiniGameSettings> BaseSettings() = 0;
    // The activator of the mini-game's scene once it woke; null before and after.
    virtual MiniGameActivatorBase* BaseActivator() = 0;
    virtual std::shared_ptr<LocationModel> Location() const = 0;
    virtual void MountLocation(const std::shared_ptr<LocationModel>& location) = 0;
    // True when the level change was started.
    virtual bool LaunchScene() = 0;
    // The scene the kind's way leads to; "" when the scene manager has no such way.
    virtual std::string GetSceneName() const = 0;
    virtual void Init() = 0;
};
