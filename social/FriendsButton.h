#pragma once
// The main interface's friends button: opens the friends window (on the gifts tab while its badge is shown),
// or the no-internet window when offline or while the first login of an online start is still out (the
// loading mark). Once the map's start-up windows have ended it checks the gifts cache every 20 s of scaled
// time ("Check"), not while the friends window is open, and again when it closes; the badge shows what the
// previous check found.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "social/friends/FriendsStarter.h"

class ViewController;

class FriendsButton : public SceneBehaviourEx {
public:
    static constexpr float CheckPeriod = 20.f;  // seconds of scaled time
    static inline const std::string CheckName = "Check";

    engine::ui::ObjectRef<engine::GameObject> alert;      // the badge
    engine::ui::ObjectRef<engine::GameObject> loadingGO;  // shown while the first login is out

    // The live button; null when none.
    static FriendsButton* Instance() { return instance.Get(); }
    // The shown friends window, or null (offline or loading: the no-internet window instead).
    ViewController* ShowWindow();
    void ShowAlert();
    // Lights the badge when the gifts cache says something new has come.
    void UpdateAlert();
    // Shows the last update's badge, starts the next update and schedules the next check.
    void Check();
    bool CheckScheduled() const;

    static void Describe(engine::Schema<FriendsButton>& s);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    bool Loading() const;
    void StartCheck();
    void OnLoggedIn(bool success);
    engine::Connection cacheConnection_{}, sequenceConnection_{}, loginConnection_{};
    static inline engine::Ref<FriendsButton> instance;
};
