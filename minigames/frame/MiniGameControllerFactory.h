#pragma once
// Makes the controller of a mini-game kind and holds the current one, from the mounting of a mini-game
// location (or a monster battle) to the end of its scene. Each game registers how its controller is made.
#include <functional>
#include <memory>
#include <string>

#include "ho/LocationModel.h"
#include "ho/launch/IMiniGameController.h"

class MiniGameControllerFactory {
public:
    using Maker = std::function<std::shared_ptr<IMiniGameController>()>;

    static inline const std::string UnknownKindError = "Add new MiniGameType to MiniGameControllerFactory";

    // Makes the kind's controller current and initialises it; null (logged, nothing current) for a kind
    // without a controller.
    static std::shared_ptr<IMiniGameController> Create(MiniGameType type);
    // A new controller of the kind, not made current; null (logged) for a kind without one.
    static std::shared_ptr<IMiniGameController> GetController(MiniGameType type);
    static const std::shared_ptr<IMiniGameController>& Current() { return current; }
    static void DisposeCurrent() { current.reset(); }

    // MiniGameTypeName as a text.
    static std::string Name(MiniGameType type);
    static bool Register(MiniGameType type, Maker maker);
    // The kind's maker; empty when none is registered.
    static Maker Registered(MiniGameType type);

    // Mounts the location through the launcher while `keep` stays the current controller, so that a game
    // built before its location was mounted keeps the controller that holds its activator.
    static void MountKeepingCurrent(const std::shared_ptr<IMiniGameController>& keep, MiniGameType type,
                                    const std::shared_ptr<LocationModel>& location);

    // The launcher's answer when it mounts a mini-game location: the kept controller while one is kept,
    // else a new current one.
    static std::shared_ptr<IMiniGameController> ForLaunch(MiniGameType type);

private:
    static inline std::shared_ptr<IMiniGameController> current;
    static inline std::shared_ptr<IMiniGameController> keeping_;
    static inline MiniGameType keepingType_ = MiniGameType::None;
};
