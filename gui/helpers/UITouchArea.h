#pragma once
// A press area: a press shows, a release hides, through the subclass's Show and Hide.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/input/UIEventListener.h"

class UITouchArea : public SceneBehaviourEx {
public:
    bool OnOver() const { return onOver; }
    // A change to true runs Show, to false Hide; the same value again does nothing.
    void SetOnOver(bool value);
    engine::ui::UIEventListener* Listener() const { return listener.Get(); }

    virtual void OnPressTouch(engine::GameObject* go, bool pressed) { SetOnOver(pressed); }
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    bool onOver = false;
    engine::Ref<engine::ui::UIEventListener> listener;
    engine::Connection press_{};
};
