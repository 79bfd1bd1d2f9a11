#pragma once
// Remote notifications; this build has none.
#include <string>

#include "core/ICoreManager.h"
#include "core/SceneBehaviourEx.h"

class PushManager : public SceneBehaviourEx, public ICoreManager {
public:
    bool Init() override { return true; }
    void BlockRemoteNotifications() {}
    void UnBlockRemoteNotifications() {}
    std::string GetPushUserID() const { return ""; }
};
