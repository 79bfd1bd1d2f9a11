#pragma once
// Fixture of the town interface tests: the shipped resources with a game state over the shipped world
// data, an English window manager, and the hooks the tests replace put back afterwards.
#include <memory>
#include <string>
#include <vector>

#include "content/localization/LocalizationManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "gui/town/InterfaceActivator.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/WindowsTestSupport.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "quests/QuestsTimeEndController.h"

namespace towntest {

// A settings object whose store always has a newer version.
class UpdateSettings : public Basalt::Settings {
public:
    bool updateAvailable = false;
    bool IsUpdateAvailable() override { return updateAvailable; }
};

class TownFixture : public guitest::WindowsFixture {
protected:
    TownFixture() : hooks_(std::make_unique<Saved>()) {}
    void SetUp() override {
        // Controllers a test of another fixture left running hold the models of its game state, gone now: the
        // town starts on controllers of this test's state.
        DisposeControllers();
        settings = std::make_shared<UpdateSettings>();
        InstancesManager::Container()->settings = settings;
        wm = Manager(false);
        InstancesManager::LocalizationInit();
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
        state = std::make_shared<QuillmereCGS>();
        state->Init(false);
        PlayerHooks::needToShowDailyBonus = [this] { return dailyBonusDue; };
        PlayerHooks::clearDailyBonusFlag = [this] { dailyBonusDue = false; };
    }
    ~TownFixture() override {
        InterfaceActivator::ResetForTests();
        if (QuestsTimeEndController::IsExists()) QuestsTimeEndController::Instance()->Dispose();
        hooks_->Restore();
        app_.reset();
        DisposeControllers();
    }
    static void DisposeControllers() {
        LogicControllersList::DisposeAll();
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
    }

    std::shared_ptr<PlayerInfoModel> Profile() { return PlayerController::Instance()->PlayerInfo(); }
    int XP(int level) { return Profile()->Settings()->GetXPForLevel(level); }

    // The activator on a new object of the current scene; its start runs in the next frame.
    InterfaceActivator* StartTown() {
        auto* go = engine::GameObject::Create("MapRoot");
        auto* a = go->AddComponent<InterfaceActivator>();
        app().Step();
        return a;
    }
    // Visible windows of the start-up chain (kind keys), topmost first.
    std::vector<std::string> ChainWindows() const {
        std::vector<std::string> out;
        for (auto* v : wm->VisibleViews()) {
            const std::string key = WindowsManager::GetFullWindowTypeName(v->TypeInfo);
            if (key.rfind("MainInterface_", 0) != 0 && key.rfind("Drop_", 0) != 0) out.push_back(key);
        }
        return out;
    }
    // Closes the one chain window and steps until the next one shows or the chain has ended.
    void CloseChainWindow() {
        auto* v = wm->VisibleViews().front();
        v->Close();
        StepUntil([&] { return ChainWindows().empty() || wm->VisibleViews().front() != v; });
        StepUntil([&] { return !ChainWindows().empty() || !InterfaceActivator::WindowSequenceStarted; }, 120);
    }

    std::shared_ptr<UpdateSettings> settings;
    WindowsManager* wm = nullptr;
    std::shared_ptr<QuillmereCGS> state;
    bool dailyBonusDue = false;

private:
    struct Saved {
        decltype(PlayerHooks::needToShowDailyBonus) daily = PlayerHooks::needToShowDailyBonus;
        decltype(PlayerHooks::clearDailyBonusFlag) clear = PlayerHooks::clearDailyBonusFlag;
        decltype(PlayerHooks::avatarsShouldBeUpdated) avatars = PlayerHooks::avatarsShouldBeUpdated;
        decltype(TownInterfaceHooks::instanceCameraShot) shot = TownInterfaceHooks::instanceCameraShot;
        decltype(TownInterfaceHooks::makeAvatars) make = TownInterfaceHooks::makeAvatars;
        decltype(TownInterfaceHooks::findCollectionContainingItem) find =
            TownInterfaceHooks::findCollectionContainingItem;
        void Restore() {
            PlayerHooks::needToShowDailyBonus = daily;
            PlayerHooks::clearDailyBonusFlag = clear;
            PlayerHooks::avatarsShouldBeUpdated = avatars;
            TownInterfaceHooks::instanceCameraShot = shot;
            TownInterfaceHooks::makeAvatars = make;
            TownInterfaceHooks::findCollectionContainingItem = find;
        }
    };
    std::unique_ptr<Saved> hooks_;
};

}  // namespace towntest
