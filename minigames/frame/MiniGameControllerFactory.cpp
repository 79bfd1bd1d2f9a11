/*
 * Keeps one map from game kind to maker and turns the launcher's requests into controllers. The
 * hooks installed at the bottom lead a mounted location through ForLaunch, and usually Create, to
 * a current controller, and later drop it. MountKeepingCurrent changes that path for the length of
 * one mount. All of this state is static, so there is one current controller at a time.
 */
#include "MiniGameControllerFactory.h"

#include <map>

#include "MiniGameActivator.h"
#include "ho/LocationHooks.h"
#include "ho/launch/LaunchHooks.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"

namespace {

// A function-local static exists from its first use, so static initialisers in other source files
// can register makers whatever order they run in.
std::map<MiniGameType, MiniGameControllerFactory::Maker>& Makers() {
    static std::map<MiniGameType, MiniGameControllerFactory::Maker> makers;
    return makers;
}

}  // namespace

// A later registration of the same kind replaces the earlier one. The constant result lets a
// static variable's initialiser make the call.
bool MiniGameControllerFactory::Register(MiniGameType type, Maker maker) {
    Makers()[type] = std::move(maker);
    return true;
}

MiniGameControllerFactory::Maker MiniGameControllerFactory::Registered(MiniGameType type) {
    const auto it = Makers().find(type);
    return it == Makers().end() ? Maker() : it->second;
}

std::shared_ptr<IMiniGameController> MiniGameControllerFactory::GetController(MiniGameType type) {
    const auto it = Makers().find(type);
    if (type == MiniGameType::None || it == Makers().end() || !it->second) {
        engine::Debug::LogError(UnknownKindError);
        return nullptr;
    }
    return it->second();
}

std::shared_ptr<IMiniGameController> MiniGameControllerFactory::Create(MiniGameType type) {
    auto controller = GetController(type);
    if (!controller) return nullptr;
    // Made current before Init, so code that Init reaches already finds this controller through
    // Current().
    current = controller;
    controller->Init();
    return controller;
}

// The kept controller is returned without another Init, which would replace its play record.
std::shared_ptr<IMiniGameController> MiniGameControllerFactory::ForLaunch(MiniGameType type) {
    if (keeping_ && keepingType_ == type) {
        current = keeping_;
        return keeping_;
    }
    return Create(type);
}

void MiniGameControllerFactory::MountKeepingCurrent(const std::shared_ptr<IMiniGameController>& keep, MiniGameType type,
                                                    const std::shared_ptr<LocationModel>& location) {
    // Set before the mount, because the launcher may call back into ForLaunch while mounting. This
    // reference also keeps the controller alive if the current one is disposed meanwhile. Clearing
    // it afterwards lets the next launch of the kind make a new controller.
    keeping_ = keep;
    keepingType_ = type;
    UniversalController::Instance()->MountLocationAndSectorModelByLocationModel(location);
    keeping_.reset();
    keepingType_ = MiniGameType::None;
}

std::string MiniGameControllerFactory::Name(MiniGameType type) { return MiniGameTypeName(type); }

namespace {
// The launcher's mini-game locations get their controllers here.
[[maybe_unused]] const bool miniGameControllerFactoryInstalled = [] {
    LaunchHooks::createMiniGameController = [](MiniGameType type) {
        return MiniGameControllerFactory::ForLaunch(type);
    };
    LaunchHooks::disposeMiniGameController = [] { MiniGameControllerFactory::DisposeCurrent(); };
    LocationHooks::miniGameActivatorObject = []() -> engine::GameObject* {
        const auto& current = MiniGameControllerFactory::Current();
        auto* activator = current ? current->BaseActivator() : nullptr;
        return activator ? activator->gameObject() : nullptr;
    };
    return true;
}();
}  // namespace
