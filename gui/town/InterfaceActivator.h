#pragma once
// The town scene's start-up script: initialises the controllers the map needs, opens the two pads and the
// main interface, hands the drops their anchor, re-renders missing avatar pictures, and then runs the
// start-up window chain (avatar choice, level congratulations, daily bonus, update notice, timed-out
// quests), each window after the one before it has closed. After the full chain it starts the offers, the
// pads, the drops and the tutorial and raises OnWindowsSequenceEnded; each return from the background runs
// the chain again without those steps.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class MainInterfaceViewController;
class ViewController;

class InterfaceActivator : public SceneBehaviourEx {
public:
    // Raised once, when the full sequence (not a resume) has ended.
    static inline engine::Event<> OnWindowsSequenceEnded;
    // True from the activator's creation and from each sequence start until the chain's last step.
    static inline bool WindowSequenceStarted = false;

    engine::Ref<MainInterfaceViewController> mainInterface;
    engine::Ref<ViewController> resourcesPad;
    engine::Ref<ViewController> energyPad;
    engine::Ref<engine::Component> avatarMaker;

    static InterfaceActivator* Instance() { return instance.Get(); }

    void StartWindowsSequence(bool fromPause);
    void MakeAvatars();
    void AvatarMaker_OnAvatarMade(engine::Component* maker);
    void PlayerInfo_OnAvatarChanged();
    void InstancesManager_OnPause(bool pause);
    // Empty: while subscribed, the scene manager keeps its loading cover up.
    void LevelsManager_OnLevelLoadedBlocking() {}

    // Returns the statics to their start values (test isolation within one process).
    static void ResetForTests();

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void Start() override;

private:
    // Creates the window through the window manager and shows it; null (logged) when it is not of its class.
    ViewController* OpenPermanentWindow(const std::shared_ptr<class IWindowStarter>& starter, const char* what,
                                        bool (*isExpected)(ViewController*));
    void FullCompletion();

    static inline engine::Ref<InterfaceActivator> instance;
    engine::Connection avatarChanged_{};
    bool avatarSubscribed_ = false;
    bool pauseSubscribed_ = false;
};
