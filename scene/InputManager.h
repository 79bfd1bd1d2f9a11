#pragma once
// Touch dispatch to the object under each finger, and the back key.
#include "core/ICoreManager.h"
#include "core/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class InputManager : public SceneBehaviourEx, public ICoreManager {
public:
    static inline engine::Event<> OnBackButtonPressed;
    // A finger went down on the screen / was lifted.
    static inline engine::Event<> OnTouchStarted;
    static inline engine::Event<> OnTouchEnded;
    bool Init() override { return true; }
};
