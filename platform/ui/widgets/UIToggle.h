#pragma once
// A check box, or a radio button when it has a group: a click flips it, and turning one of a group on turns
// the others off.
#include <vector>

#include "platform/ui/input/UIEventReceiver.h"
#include "platform/ui/UIFields.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class UIWidget;

class UIToggle : public Behaviour, public UIEventReceiver {
public:
    // The toggle whose onChange is running, else null.
    static inline UIToggle* current = nullptr;

    // 0: no group.
    int group = 0;
    // Shown (alpha 1) while on, hidden (alpha 0) while off.
    ObjectRef<UIWidget> activeSprite;
    bool startsActive = false;
    // A grouped toggle may be switched off by the player, leaving the group without a checked one.
    bool optionCanBeNone = false;
    // Raised after the value changed.
    Event<> onChange;

    bool value() const { return started_ ? isActive_ : startsActive; }
    // What a player's click does: a grouped toggle refuses to go off unless optionCanBeNone.
    void SetValue(bool v);
    // Sets the state directly (grouped toggles too); with `notify` onChange is raised when it changed.
    void Set(bool state, bool notify = true);

    // The checked toggle of a group, or null.
    static UIToggle* GetActiveToggle(int group);
    // Awake toggles, in the order they woke.
    static std::vector<UIToggle*> list();

    void OnClick() override;

    static void Describe(Schema<UIToggle>& s) {
        s.RoundsNumbers()
            .Field("group", &UIToggle::group)
            .Field("activeSprite", &UIToggle::activeSprite)
            .Field("startsActive", &UIToggle::startsActive)
            .Field("value", &UIToggle::startsActive)
            .Field("optionCanBeNone", &UIToggle::optionCanBeNone);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowState();
    bool started_ = false;
    bool isActive_ = false;
};

}  // namespace engine::ui
