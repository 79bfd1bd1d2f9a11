#pragma once
// The flow game's part of its in-game panel: it knows the running game.
#include "core/scripts/SceneBehaviourEx.h"
#include "ho/game/BaseGame.h"

namespace MiniGames::Flow {

class FlowGame;

class FlowView : public SceneBehaviourEx {
public:
    void Init(FlowGame* game);
    FlowGame* Game() const;
    static void Describe(engine::Schema<FlowView>&) {}

protected:
    void OnDestroyed() override;

private:
    BaseGame::Link game;
};

}  // namespace MiniGames::Flow
