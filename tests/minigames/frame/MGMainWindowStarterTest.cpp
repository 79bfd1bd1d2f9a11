/*
 * Builds the window starter for a words game and checks the group and panel name it gives, and
 * that SetupModels hands the panel the same layers, game and time flag.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "minigames/frame/MGMainWindowStarter.h"

namespace {

class MGMainWindowStarterTest : public frametest::FrameWorld {};

}  // namespace

TEST_F(MGMainWindowStarterTest, ThePanelOfTheGamesGroupGetsItsLayersAndGame) {
    auto play = std::make_shared<frametest::TestGame>();
    launcher->Game = play;
    MGMainWindowStarter starter(play.get());
    EXPECT_EQ(starter.GetGroup(), "MiniGames/Words");
    EXPECT_EQ(starter.GetName(), "MainPanel");

    auto* go = engine::GameObject::Create("Panel");
    auto* panel = go->AddComponent<HOMainPanelViewController>();
    // The layers are set before SetupModels, which passes on these very objects.
    starter.scoreLayer = std::make_shared<ScoreLayer>();
    starter.hintLayer = std::make_shared<HOHintLayer>();
    starter.SetupModels(panel);
    EXPECT_EQ(panel->ScoreLayer, starter.scoreLayer);
    EXPECT_EQ(panel->HintLayer, starter.hintLayer);
    EXPECT_EQ(panel->Game(), play.get());
    EXPECT_EQ(panel->IsTimeRemaining, play->IsTimeRemaining());
    // The panel refers to the game, so it goes before the game is disposed.
    engine::GameObject::DestroyImmediate(go);
    play->Dispose();
}
