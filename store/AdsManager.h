#pragma once
// Rewarded videos and interstitials through the publisher's bridge.
#include "core/ICoreManager.h"
#include "core/SceneBehaviourEx.h"

class AdsManager : public SceneBehaviourEx, public ICoreManager {
public:
    bool Init() override { return true; }
};
