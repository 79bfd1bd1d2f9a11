/*
 * Holds a link to the running game, cast back to FlowGame on each read, and drops it when the
 * object is destroyed.
 */
#include "FlowView.h"

#include "FlowGame.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(MiniGames::Flow::FlowView, "FlowView");

namespace MiniGames::Flow {

void FlowView::Init(FlowGame* g) { game = g; }

FlowGame* FlowView::Game() const { return static_cast<FlowGame*>(game.Get()); }

void FlowView::OnDestroyed() {
    game = BaseGame::Link();
    SceneBehaviourEx::OnDestroyed();
}

}  // namespace MiniGames::Flow
