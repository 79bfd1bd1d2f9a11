#pragma once
// A badge that tells the player new items are waiting. Hide lets its sprite stay 1 s more, then fades it out
// over 1 s and disables it; Show brings it back at once at full alpha (and stops a running hide).
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UIWidget.h"

class NewInventoryItemNotificator : public SceneBehaviourEx {
public:
    static constexpr float HideDelaySeconds = 1.f;
    static constexpr float FadeSeconds = 1.f;

    // The badge's sprite; the widget on the badge's own object when the template names none.
    engine::ui::ObjectRef<engine::ui::UIWidget> sprite;

    void Show();
    void Hide();
    // True while a hide waits or fades.
    bool Hiding() const { return hiding_; }
    engine::ui::UIWidget* Sprite();

    static void Describe(engine::Schema<NewInventoryItemNotificator>& s);

protected:
    void OnDestroyed() override;

private:
    void StopHide();

    bool hiding_ = false;
    int hideTween_ = -1;
};

// The badge on the main interface's inventory button: it follows the player's new-item list by itself.
class InventoryButtonNewItemNotificator : public NewInventoryItemNotificator {
public:
    static void Describe(engine::Schema<InventoryButtonNewItemNotificator>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Connection update_{}, noMore_{};
};
