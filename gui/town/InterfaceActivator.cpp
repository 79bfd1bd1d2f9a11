/*
 * Brings the town up step by step and then runs the chain of start-up windows. OnCreate prepares
 * the controllers, and Start opens the permanent windows and either begins the chain or first has
 * the avatar pictures made, in which case AvatarMaker_OnAvatarMade begins it. Each link of the
 * chain receives the next one as a callback, and the static WindowSequenceStarted stays true
 * meanwhile so that a resume cannot begin a second chain. FullCompletion holds the work that must
 * wait for the first chain and only then starts listening for pauses.
 */
#include "gui/town/InterfaceActivator.h"

#include <memory>

#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/town/TownProfile.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"

namespace {
// Calling an empty std::function throws, so a hook that nobody has set is skipped.
void Call(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

void InterfaceActivator::ResetForTests() {
    OnWindowsSequenceEnded.Clear();
    WindowSequenceStarted = false;
    instance.Reset();
}

void InterfaceActivator::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Set before the hooks run, so that code they call can already reach the activator through
    // Instance().
    instance = this;
    Call(TownInterfaceHooks::initGameController);
    Call(TownInterfaceHooks::initPlayerController);
    Call(TownInterfaceHooks::initGuilds);
    // Raised here rather than in Start, so that code reading the flag between the two already sees
    // the start-up as running.
    WindowSequenceStarted = true;
}

void InterfaceActivator::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    InstancesManager::OnPause.Remove(this, &InterfaceActivator::InstancesManager_OnPause);
    LevelsManager::OnLevelLoadedBlocking.Remove(this, &InterfaceActivator::LevelsManager_OnLevelLoadedBlocking);
    // avatarChanged_ holds a real connection only after MakeAvatars has subscribed, which the flag
    // records.
    if (avatarSubscribed_)
        if (auto profile = TownInterfaceHooks::profile()) profile->OnAvatarChanged().Remove(avatarChanged_);
    // Another activator may have taken over the static by now, so only an entry that still points
    // here is cleared.
    if (instance.Get() == this) instance.Reset();
}

// No manager, no starter, no window, no view and a view of the wrong class all end in the one
// check below. Show runs only after that check, so a returned view is already shown and of the
// expected class. isExpected is a plain function pointer, so the lambdas passed in cannot capture
// anything.
ViewController* InterfaceActivator::OpenPermanentWindow(const std::shared_ptr<IWindowStarter>& starter,
                                                        const char* what, bool (*isExpected)(ViewController*)) {
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm && starter ? wm->CreateWindow(starter) : nullptr;
    ViewController* view = ref ? ref->View() : nullptr;
    if (!view || !isExpected(view)) {
        engine::Debug::LogError(std::string("The town cannot start: the ") + what +
                                " window is missing or not of its class");
        return nullptr;
    }
    view->Show();
    return view;
}

void InterfaceActivator::Start() {
    SceneBehaviourEx::Start();
    if (auto* battery = InstancesManager::BatteryManager())
        battery->SetCurProfile(BatteryManager::EnergyProfiles::Normal);
    ViewController::PreloadResources();
    Call(TownInterfaceHooks::initNPCGenerator);
    Call(TownInterfaceHooks::initQuests);

    // An unset hook gives a null starter, which OpenPermanentWindow then logs as a missing window.
    auto starterOf = [](const std::function<std::shared_ptr<IWindowStarter>(bool)>& f) {
        return f ? f(true) : std::shared_ptr<IWindowStarter>();
    };
    resourcesPad = OpenPermanentWindow(
        starterOf(TownInterfaceHooks::resourcesPadStarter), "resources pad",
        [](ViewController* v) { return TownInterfaceHooks::isResourcesPad && TownInterfaceHooks::isResourcesPad(v); });
    // Each of the three windows is required: without one of them Start ends early, and neither the
    // drops nor the window chain begin.
    if (!resourcesPad) return;
    energyPad = OpenPermanentWindow(
        starterOf(TownInterfaceHooks::energyPadStarter), "energy pad",
        [](ViewController* v) { return TownInterfaceHooks::isEnergyPad && TownInterfaceHooks::isEnergyPad(v); });
    if (!energyPad) return;
    auto* main =
        OpenPermanentWindow(std::make_shared<MainInterfaceWindowStarter>(), "main interface",
                            [](ViewController* v) { return dynamic_cast<MainInterfaceViewController*>(v) != nullptr; });
    if (!main) return;
    // The dynamic_cast in the check above has already proved the class.
    mainInterface = static_cast<MainInterfaceViewController*>(main);

    if (TownInterfaceHooks::initDrops) TownInterfaceHooks::initDrops(gameObject());

    auto profile = TownInterfaceHooks::profile();
    // A player who has not chosen an avatar has no pictures to renew and goes straight to the
    // chain, whose first link is the avatar window. The return does not lose the chain, because
    // MakeAvatars leads to AvatarMaker_OnAvatarMade, which starts it.
    if (profile && profile->AvatarWasChosen() && profile->AvatarsShouldBeUpdated()) {
        MakeAvatars();
        return;
    }
    StartWindowsSequence(false);
}

void InterfaceActivator::MakeAvatars() {
    LevelsManager::OnLevelLoadedBlocking.Add(this, &InterfaceActivator::LevelsManager_OnLevelLoadedBlocking);
    if (auto profile = TownInterfaceHooks::profile()) {
        avatarChanged_ = profile->OnAvatarChanged().Add([self = engine::Ref<InterfaceActivator>(this)] {
            if (auto* a = self.Get()) a->PlayerInfo_OnAvatarChanged();
        });
        avatarSubscribed_ = true;
    }
    engine::Component* maker =
        TownInterfaceHooks::instanceCameraShot ? TownInterfaceHooks::instanceCameraShot() : nullptr;
    avatarMaker = maker;
    if (!maker || !TownInterfaceHooks::makeAvatars) {
        engine::Debug::LogError("The avatar renderer could not be made; the town starts without new avatar pictures");
        // The failure goes through the usual completion handler, because that is what starts the
        // window chain.
        AvatarMaker_OnAvatarMade(nullptr);
        return;
    }
    TownInterfaceHooks::makeAvatars(maker, [self = engine::Ref<InterfaceActivator>(this)](engine::Component* made) {
        if (auto* a = self.Get()) a->AvatarMaker_OnAvatarMade(made);
    });
}

void InterfaceActivator::AvatarMaker_OnAvatarMade(engine::Component* maker) {
    if (maker) {
        LevelsManager::OnLevelLoadedBlocking.Remove(this, &InterfaceActivator::LevelsManager_OnLevelLoadedBlocking);
        Call(TownInterfaceHooks::reorderLayers);
        // Called directly, without waiting for the profile's own event. If that event has already
        // come, the subscription flag and the emptied avatarMaker make the second clean-up do
        // nothing.
        if (auto profile = TownInterfaceHooks::profile(); profile && profile->AvatarWasChosen())
            PlayerInfo_OnAvatarChanged();
    }
    StartWindowsSequence(false);
}

void InterfaceActivator::PlayerInfo_OnAvatarChanged() {
    if (avatarSubscribed_) {
        if (auto profile = TownInterfaceHooks::profile()) profile->OnAvatarChanged().Remove(avatarChanged_);
        avatarSubscribed_ = false;
    }
    // The renderer's whole object tree goes, from its root down, not just the component.
    if (auto* maker = avatarMaker.Get()) engine::GameObject::Destroy(maker->transform()->root()->gameObject());
    avatarMaker.Reset();
    if (auto* main = mainInterface.Get()) main->ShowAvatar();
}

void InterfaceActivator::InstancesManager_OnPause(bool pause) {
    // The event reports both directions, and only the return to the foreground matters here.
    if (pause) return;
    // A second chain would open a level's congratulation twice and pay it twice.
    if (WindowSequenceStarted) {
        engine::Debug::Log("Back from the background while the start-up windows still run: no second chain");
        return;
    }
    StartWindowsSequence(true);
}

void InterfaceActivator::StartWindowsSequence(bool fromPause) {
    WindowSequenceStarted = true;
    if (auto* wm = InstancesManager::WindowsManager()) wm->CaptureInitialWindowsCount();
    Call(TownInterfaceHooks::saveAvatar);

    using Link = TownInterfaceHooks::Link;
    Link final;
    // A resume only lowers the flag at the end, so offers, columns, drops and tutorial are not
    // started again.
    if (fromPause)
        final = [] { WindowSequenceStarted = false; };
    else
        final = [self = engine::Ref<InterfaceActivator>(this)] {
            // The flag is static and outlives the activator, so it has to be lowered even when the
            // activator is gone.
            if (auto* a = self.Get())
                a->FullCompletion();
            else
                WindowSequenceStarted = false;
        };
    // Built back to front: each link knows only the one after it.
    Link questTimeEnd = TownInterfaceHooks::processQuestTimeEndWindows(final);
    // Each lambda keeps its own copy of the next link, because it may be called long after this
    // function has returned.
    Link update = [questTimeEnd] { TownInterfaceHooks::showUpdateViewIfAvailable(questTimeEnd); };
    Link dailyBonus = [update] { TownInterfaceHooks::showDailyBonusIfNeeded(update); };
    Link congratulation = [dailyBonus] { TownInterfaceHooks::showCongratulationWindowsIfNeeded(dailyBonus); };
    TownInterfaceHooks::showAvatarWindowIfNeeded(congratulation);
}

void InterfaceActivator::FullCompletion() {
    Call(TownInterfaceHooks::initSmartOffers);
    if (auto* main = mainInterface.Get()) main->InitAll();
    Call(TownInterfaceHooks::showDropsWithInit);
    Call(TownInterfaceHooks::executeTutorial);
    // Lowered before the event is raised, so listeners already see the sequence as finished.
    WindowSequenceStarted = false;
    if (!OnWindowsSequenceEnded.Empty()) OnWindowsSequenceEnded.Raise();
    // StartWindowsSequence is public and can lead here again; the flag keeps the pause handler
    // from being added twice.
    if (!pauseSubscribed_) {
        pauseSubscribed_ = true;
        InstancesManager::OnPause.Add(this, &InterfaceActivator::InstancesManager_OnPause);
    }
    if (auto* main = mainInterface.Get()) main->ShowQuestWindows();
}

QM_COMPONENT(InterfaceActivator, "InterfaceActivator");
