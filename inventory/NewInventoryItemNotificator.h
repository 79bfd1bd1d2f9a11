#pragma once
// A badge that tells the player new items are waiting. Hide lets it stay 1 s more, then fades it out over
// 1 s and deactivates its object; Show brings it back at once (and stops a running hide).
#include "core/scripts/SceneBehaviourEx.h"

class NewInventoryItemNotificator : public SceneBehaviourEx {
public:
    static constexpr float HideDelaySeconds = 1.f;
    static constexpr float FadeSeconds = 1.f;

    void Show();
    void Hide();
    bool Hiding() const { return hideTween_ != -1; }

protected:
    void OnDestroyed() override;

private:
    int hideTween_ = -1;
};

// The badge on the main interface's inventory button.
class InventoryButtonNewItemNotificator : public NewInventoryItemNotificator {};
