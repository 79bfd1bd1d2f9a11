#pragma once
// Touch dispatch to the object under each finger, and the back key.
#include "core/ICoreManager.h"
#include "core/InputEvents.h"
#include "core/SceneBehaviourEx.h"
#include "platform/base/Event.h"

// Its events (OnBackButtonPressed, OnTouchStarted, OnTouchEnded) come from InputEvents.
class InputManager : public SceneBehaviourEx, public ICoreManager, public InputEvents {
public:
    bool Init() override { return true; }
};
