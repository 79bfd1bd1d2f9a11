#pragma once
// The social sign-in manager.
#include <string>

#include "core/startup/ICoreManager.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class SocialManager : public SceneBehaviourEx, public ICoreManager {
public:
    static inline engine::Event<> OnLoginSuccessful;
    static inline engine::Event<std::string> OnLoginFailed;
    bool initialized = false;
    bool Init() override { return true; }
    void CleanUp(bool) {}
};
