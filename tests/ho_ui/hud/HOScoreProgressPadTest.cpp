/*
 * Checks how the HUD's progress pad follows a play: the bar's value, the plain or gradient look of
 * its labels, the score text and the moment the tool buttons switch off. The tests that need a
 * play start one through HOGameWorld, report finds straight to the game and read the pad or HUD
 * back with no frames run in between. Game type, skill levels and scene data are set before Start,
 * because the play is built from them.
 */
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOGameSupport.h"
#include "ho/HOObject.h"
#include "ho/game/ScoreLayer.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/hud/HOScoreProgressPadController.h"
#include "platform/engine/physics/Collider.h"
#include "player/PlayerController.h"

namespace {

std::vector<bool> Plain(const std::vector<engine::ui::UILabel*>& labels) {
    std::vector<bool> out;
    for (auto* l : labels) out.push_back(!l->applyGradient);
    return out;
}

class HOScoreProgressPadTest : public qmtest::HOGameWorld {
protected:
    HOScoreProgressPadTest() { PlayerController::Instance(); }
    HOScoreProgressPadController* Pad() { return HOScoreProgressPadController::Instance(); }
    HOMainPanelViewController* HUD() { return game->MainPanelViewController.Get(); }
};

}  // namespace

TEST_F(HOScoreProgressPadTest, BonusLabelsArePlainUpToTheBarsValue) {
    std::vector<engine::ui::UILabel*> labels;
    auto* root = engine::GameObject::Create("Labels");
    for (int i = 0; i < 6; ++i)
        labels.push_back(engine::GameObject::Create("L", root->transform())->AddComponent<engine::ui::UILabel>());
    struct Case {
        float value;
        std::vector<bool> plain;
    };
    // Six labels split the bar into sixths, and label i is expected plain when i/6 is below the
    // value. At 0.5 labels 0 to 2 are plain, while label 3 sits exactly at 3/6 and keeps its
    // gradient; 0.01 already turns label 0 plain, and 0 turns none.
    for (const Case& c : std::vector<Case>{{0.5f, {true, true, true, false, false, false}},
                                           {0.f, {false, false, false, false, false, false}},
                                           {0.01f, {true, false, false, false, false, false}},
                                           {1.f, {true, true, true, true, true, true}}}) {
        HOScoreProgressPadController::StyleLabels(labels, c.value);
        EXPECT_EQ(Plain(labels), c.plain) << c.value;
    }
}

TEST_F(HOScoreProgressPadTest, TheProgressBarReachesOneWithTheLastFind) {
    UniversalController::Instance()->GameType = GameType::HO;
    Start(qmtest::GridObjects(8));
    auto* pad = Pad();
    ASSERT_TRUE(pad);
    ASSERT_TRUE(HUD());
    EXPECT_EQ(pad->ScoreLayer, game->GetScoreLayer());
    auto* bar = pad->progressBar.Get(pad);
    ASSERT_TRUE(bar && bar->gameObject()->activeSelf());
    // A copy, so the order and the divisor stay fixed while finds change the game's own list. With
    // six objects the first find would put the bar at 1/6 and the sixth at 1.
    const auto objects = game->HOObjects();
    ASSERT_EQ(pad->totalHOObjects, static_cast<int>(objects.size()));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        game->HandleObjectEndAction(objects[i]);
        EXPECT_FLOAT_EQ(bar->value(), float(i + 1) / float(objects.size()));
    }
    EXPECT_FLOAT_EQ(bar->value(), 1.f);
    game->GetScoreLayer()->SetScore(120);
    EXPECT_EQ(pad->ScoreLabel.Get(pad)->text(), ScoreLayer::ScoreText(120));
}

TEST_F(HOScoreProgressPadTest, AMiniGameHidesTheProgressBar) {
    UniversalController::Instance()->GameType = GameType::MiniGame;
    Start(qmtest::GridObjects(8));
    auto* pad = Pad();
    ASSERT_TRUE(pad);
    EXPECT_FALSE(pad->progressBar.Get(pad)->gameObject()->activeSelf());
}

TEST_F(HOScoreProgressPadTest, TappingTheLastObjectSwitchesTheButtonsOffBeforeItsScore) {
    settings->SkillLevels = {HOSettingsModel::HOSkillLevel(0, 2, 0)};
    location->HOData()->InActiveObjectsInScene = 0;
    Start(qmtest::GridObjects(2));
    ASSERT_TRUE(HUD());
    HOGame::initHints(game.get());
    // With no elements the loop in the handler below would leave off at true, and the check would
    // say nothing about the buttons.
    ASSERT_FALSE(HUD()->HintElements.empty());
    std::vector<bool> offAtScore;
    game->GetScoreLayer()->OnScoreChanged.Add([&](std::string) {
        bool off = true;
        for (auto& e : HUD()->HintElements) off = off && !e->gameObject()->GetComponent<engine::Collider>()->enabled();
        offAtScore.push_back(off);
    });
    auto objects = game->HOObjects();
    objects[0]->ForcedStart();
    game->OnObjectChangedFromGUI(objects[0]);
    // The last object gets no OnObjectChangedFromGUI, so its score event has to come during
    // ForcedStart itself.
    objects[1]->ForcedStart();
    ASSERT_EQ(offAtScore.size(), 2u);
    EXPECT_FALSE(offAtScore[0]);
    EXPECT_TRUE(offAtScore[1]);
}
