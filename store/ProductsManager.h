#pragma once
// Real-money products through the payment channel.
#include "core/startup/ICoreManager.h"
#include "core/scripts/SceneBehaviourEx.h"

class ProductsManager : public SceneBehaviourEx, public ICoreManager {
public:
    bool Init() override { return true; }
};
