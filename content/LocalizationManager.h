#pragma once
// Texts, fonts, styles and sprites by id in the current locale.
#include "core/ICoreManager.h"
#include "core/SceneBehaviourEx.h"

class LocalizationManager : public SceneBehaviourEx, public ICoreManager {
public:
    bool Init() override { return true; }
    // Drops cached lookups of the scene that is ending.
    static void CleanUp();
};
