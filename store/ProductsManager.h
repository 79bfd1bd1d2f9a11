#pragma once
// Real-money products through the payment channel.
#include "core/ICoreManager.h"
#include "core/SceneBehaviourEx.h"

class ProductsManager : public SceneBehaviourEx, public ICoreManager {
public:
    bool Init() override { return true; }
};
