#pragma once
// The main interface's friends button: opens the friends window (group "FriendsWindow", name
// "FriendsWindow"), or the no-internet window when offline or while the button is still loading; its badge
// tells that gifts or item requests have arrived.
#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/IWindowStarter.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

class ViewController;

class FriendsStarter : public SimpleWindowStarter {
public:
    FriendsStarter() : SimpleWindowStarter("FriendsWindow", "FriendsWindow") {}
};

class FriendsButton : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::GameObject> alert;      // the badge
    engine::ui::ObjectRef<engine::GameObject> loadingGO;  // shown while the friends load

    // The live button; null when none.
    static FriendsButton* Instance() { return instance.Get(); }
    // The shown friends window, or null (offline or loading: the no-internet window instead).
    ViewController* ShowWindow();
    void ShowAlert();
    // Lights the badge when the gifts cache says something new has come.
    void UpdateAlert();

    static void Describe(engine::Schema<FriendsButton>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    bool Loading() const;
    engine::Connection cacheConnection_{};
    static inline engine::Ref<FriendsButton> instance;
};
