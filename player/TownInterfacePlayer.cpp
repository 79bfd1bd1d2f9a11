// The player's answers to the town interface: the profile as the interface reads it, the controllers'
// start and the start-up windows.
#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/town/TownProfile.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/drops/DropController.h"

namespace {

// Adapts the shared player model to the interface's profile. Nothing is copied: each getter reads
// the model at the moment of the call, and the events returned are the model's own, so a listener
// is attached to the model and not to this adapter.
class PlayerTownProfile : public TownProfile {
public:
    explicit PlayerTownProfile(std::shared_ptr<PlayerInfoModel> info) : info_(std::move(info)) {}
    int Experience() const override { return info_->Experience(); }
    int Level() override { return info_->Level(); }
    // Without settings the threshold is 0, so a caller that divides by it must check first.
    int XPForLevel(int level) const override { return info_->Settings() ? info_->Settings()->GetXPForLevel(level) : 0; }
    int Coupons() const override { return info_->Coupons(); }
    std::string PlayerName() const override { return info_->PlayerName(); }
    bool AvatarWasChosen() const override { return info_->Avatar() != PlayerInfoModel::AvatarType::None; }
    bool AvatarsShouldBeUpdated() const override { return PlayerHooks::avatarsShouldBeUpdated(); }
    engine::Event<>& OnExperienceChanged() override { return info_->OnExperienceChanged; }
    engine::Event<>& OnLevelChanged() override { return info_->OnLevelChanged; }
    engine::Event<>& OnPlayerNameChanged() override { return info_->OnPlayerNameChanged; }
    engine::Event<>& OnCouponsChanged() override { return info_->OnCouponsChanged; }
    engine::Event<>& OnAvatarChanged() override { return info_->OnAvatarChanged; }
    const std::shared_ptr<PlayerInfoModel>& Info() const { return info_; }

private:
    std::shared_ptr<PlayerInfoModel> info_;
};

// The controller, or null (logged) when the profile is missing.
PlayerController* Player() {
    // Instance() can throw while the controller is being built. Turning that into null here lets
    // each hook below carry on without a handler of its own.
    try {
        return PlayerController::Instance();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The player could not start: ") + e.what());
        return nullptr;
    }
}

// Wraps one of the controller's show methods as a step of the start-up sequence. The window it
// returns is dropped, because the sequence moves on only through next. The controller takes over
// next when it exists; otherwise next is run here, since without that call the sequence would stop
// at this step.
TownInterfaceHooks::WindowStep Step(ViewController* (PlayerController::*show)(PlayerController::Next)) {
    return [show](TownInterfaceHooks::Link next) {
        if (auto* p = Player())
            (p->*show)(std::move(next));
        else if (next)
            next();
    };
}

// The constant exists for its initialiser, which fills the hooks during static initialisation. The
// lambdas only store what to do: no controller is asked for until the interface calls a hook.
[[maybe_unused]] const bool townInterfacePlayerInstalled = [] {
    TownInterfaceHooks::initGameController = [] { GameController::Instance()->Init(); };
    TownInterfaceHooks::initPlayerController = [] {
        if (auto* p = Player()) p->Init();
    };
    // Hands out the same adapter on each call while the controller keeps the same model, and
    // builds a new one once PlayerInfo() returns another pointer. With no controller the result is
    // null and the cached adapter is left as it was.
    TownInterfaceHooks::profile = []() -> std::shared_ptr<TownProfile> {
        static std::shared_ptr<PlayerTownProfile> cached;
        auto* p = Player();
        if (!p) return nullptr;
        if (!cached || cached->Info() != p->PlayerInfo()) cached = std::make_shared<PlayerTownProfile>(p->PlayerInfo());
        return cached;
    };
    TownInterfaceHooks::showAvatarWindowIfNeeded = Step(&PlayerController::ShowAvatarWindowIfNeeded);
    TownInterfaceHooks::showCongratulationWindowsIfNeeded = Step(&PlayerController::ShowCongratulationWindowsIfNeeded);
    TownInterfaceHooks::showDailyBonusIfNeeded = Step(&PlayerController::ShowDailyBonusIfNeeded);
    TownInterfaceHooks::showUpdateViewIfAvailable = Step(&PlayerController::ShowUpdateViewIfAvailable);
    // Pending drops land in the town, around the interface's anchor, once the start-up sequence asks.
    TownInterfaceHooks::initDrops = [](engine::GameObject* anchor) { DropController::Instance()->Init(anchor); };
    TownInterfaceHooks::showDropsWithInit = [] { DropController::Instance()->ShowDropsWithInit(); };
    // Goes through PlayerHooks at the time of the call instead of copying the hook now, so the
    // order in which the two are installed does not matter.
    TownInterfaceHooks::findCollectionContainingItem = [](const std::string& item) {
        return PlayerHooks::findCollectionContainingItem(item);
    };
    return true;
}();

}  // namespace
