#pragma once
// Remote notifications; this build has none.
#include <string>

#include "core/startup/ICoreManager.h"
#include "core/scripts/SceneBehaviourEx.h"

class PushManager : public SceneBehaviourEx, public ICoreManager {
public:
    bool Init() override { return true; }
    void BlockRemoteNotifications() {}
    void UnBlockRemoteNotifications() {}
    std::string GetPushUserID() const { return ""; }
};
