#pragma once
// The scene manager: named ways between scenes and the scene events.
#include "ICoreManager.h"
#include "SceneBehaviourEx.h"
#include "platform/base/Event.h"

class LevelsManager : public SceneBehaviourEx, public ICoreManager {
public:
    static inline engine::Event<> OnLevelStartEnding;
    static inline engine::Event<> OnLevelEnding;
    static inline engine::Event<> OnLevelLoaded;
    static inline engine::Event<> OnLevelLoadedBlocking;
    static inline engine::Event<> OnLevelLoadedAndFadeWasHidden;
    static inline engine::Event<> OnPreloadLevelBlocking;

    bool Init() override { return true; }
    // Takes the engine's active scene as the current one.
    void SyncCurLevel();
    const std::string& CurLevel() const { return curLevel_; }
    // True while a scene change runs.
    static bool IsLoading() { return loading_; }

protected:
    static inline bool loading_ = false;
    std::string curLevel_;
};
