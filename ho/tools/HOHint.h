#pragma once
// Base of a tool of a play, bound to the inventory item whose path keys it in the play's registry. One tool
// runs at a time; it calls the finish action it was started with when its effect is over.
#include <functional>

#include "platform/base/Ref.h"
#include "scene/SceneLayer.h"

class HOGame;
class HOHintManager;

class HOHint {
public:
    using Finish = std::function<void()>;

    explicit HOHint(HOHintManager* hm);
    virtual ~HOHint() = default;
    HOHint(const HOHint&) = delete;
    HOHint& operator=(const HOHint&) = delete;

    ::SceneLayer* GUILayer() const { return guiLayer.Get(); }
    void SetGUILayer(::SceneLayer* layer) { guiLayer = layer; }
    ::SceneLayer* SceneLayer() const { return sceneLayer.Get(); }
    void SetSceneLayer(::SceneLayer* layer) { sceneLayer = layer; }
    HOHintManager* HintManager() const { return hintManager; }
    // The hidden-object play whose registry made the tool, else the scene's running one; none outside a play.
    HOGame* HOPlay() const;

    // True for a tool that moves found objects itself: while it runs the play is not won.
    virtual bool IsLockWin() const { return false; }
    // True for a tool the player steers by hand: a press on any tool button while it runs ends it.
    virtual bool IsHandSteered() const { return false; }
    virtual void StartHint(Finish finish) = 0;
    // Ends the effect, also when the registry ends it early.
    virtual void FinishHint() = 0;
    virtual void Dispose() = 0;

protected:
    engine::Ref<::SceneLayer> guiLayer;
    engine::Ref<::SceneLayer> sceneLayer;
    HOHintManager* hintManager = nullptr;  // the owner
};
