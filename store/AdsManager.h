#pragma once
// Rewarded videos and interstitials through the publisher's bridge.
#include "core/startup/ICoreManager.h"
#include "core/scripts/SceneBehaviourEx.h"

class AdsManager : public SceneBehaviourEx, public ICoreManager {
public:
    bool Init() override { return true; }
};
