#pragma once
// The scene component that builds a mini-game when its scene wakes and starts it when the scene starts.
// MiniGameActivatorBase is how controllers refer to any kind's activator; MiniGameActivator<TGame> holds
// the game, made by the concrete activator's CreateGame from the references its scene template sets.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "ho/launch/UniversalController.h"

class MiniGameActivatorBase : public SceneBehaviourEx {};

template <class TGame>
class MiniGameActivator : public MiniGameActivatorBase {
public:
    TGame* Game() const { return game.get(); }
    const std::shared_ptr<TGame>& GameShared() const { return game; }

protected:
    void OnCreate() override {
        MiniGameActivatorBase::OnCreate();
        CreateGame();
        if (auto* battery = InstancesManager::BatteryManager())
            battery->SetCurProfile(BatteryManager::EnergyProfiles::Economy);
    }
    void Start() override {
        if (!game) return;
        game->Start();
        game->ApplyAdditions(UniversalController::Instance()->HOSceneAndGUIModifier());
    }
    // The game ends with its scene at the latest; the launcher's disposal, when it came first, stays.
    void OnDestroyed() override {
        if (game) game->Dispose();
        game.reset();
        MiniGameActivatorBase::OnDestroyed();
    }
    // Registers this activator with the kind's controller and makes the game into `game`.
    virtual void CreateGame() = 0;

    std::shared_ptr<TGame> game;
};
