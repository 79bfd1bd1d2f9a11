#pragma once
// The social sign-in manager.
#include <string>

#include "core/ICoreManager.h"
#include "core/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class SocialManager : public SceneBehaviourEx, public ICoreManager {
public:
    static inline engine::Event<> OnLoginSuccessful;
    static inline engine::Event<std::string> OnLoginFailed;
    bool initialized = false;
    bool Init() override { return true; }
    void CleanUp(bool) {}
};
