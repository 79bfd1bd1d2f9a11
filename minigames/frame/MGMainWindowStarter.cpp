/*
 * Captures the game's layers and name at construction, then fills the panel's models by handing
 * them to a temporary HOMainWindowStarter.
 */
#include "MGMainWindowStarter.h"

#include "MiniGame.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/base/Log.h"

// A null game is accepted: both layers stay null and the group is plain "MiniGames/".
MGMainWindowStarter::MGMainWindowStarter(MiniGame* g)
    : scoreLayer(g ? g->GetScoreLayer() : nullptr),
      hintLayer(g ? g->HintLayer() : nullptr),
      game(g),
      group_("MiniGames/" + (g ? g->Name() : std::string())) {}

void MGMainWindowStarter::SetupModels(ViewController* window) {
    if (!dynamic_cast<HOMainPanelViewController*>(window)) {
        engine::Debug::LogError("MGMainWindowStarter: " + GetGroup() + "/" + GetName() + " is not an in-game panel");
        return;
    }
    // The hidden-object panel's own starter sets the same four values.
    const BaseGame::Link alive(game);
    auto* g = static_cast<MiniGame*>(alive.Get());
    HOMainWindowStarter(g, scoreLayer, hintLayer, g && g->IsTimeRemaining()).SetupModels(window);
}
