#pragma once
// Sounds by group and name on pooled sources, and music playlists per scene.
#include "core/ICoreManager.h"
#include "core/SceneBehaviourEx.h"

class AudioManager : public SceneBehaviourEx, public ICoreManager {
public:
    bool Init() override { return true; }
    // Drops cached clips that nothing plays.
    static void CleanUp();
};
