/*
 * Plays the flow mini-game from an inline activator template and checks scoring, the win, the hint
 * tool and the tutorial, with two tests of plain helpers at the end. Build seeds the randomizer,
 * instantiates the template and runs one frame, after which the game is taken from the launcher.
 * Drags go through the game's own press, over and release handlers, so scoring and locking apply
 * as they do in play. Each tube's ValidPath is its solution, and dragging along it completes the
 * tube.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/Randomizer.h"
#include "ho/game/ScoreLayer.h"
#include "ho_ui/hud/HUDSupport.h"
#include "minigames/flow/Cell.h"
#include "minigames/flow/FingerDistanceSetter.h"
#include "minigames/flow/FlowGame.h"
#include "minigames/flow/FlowGameActivator.h"
#include "minigames/flow/FlowGameInfo.h"
#include "minigames/flow/FlowGameSettings.h"
#include "minigames/flow/ShowValidTubeHint.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "platform/engine/resources/Resources.h"
#include "tutorial/TutorialController.h"

namespace {

using MiniGames::Flow::Cell;
using MiniGames::Flow::FlowGame;
using MiniGames::Flow::FlowGameActivator;
using MiniGames::Flow::FlowGameSettings;
using MiniGames::Flow::ShowValidTubeHint;
using MiniGames::Flow::Tube;
using GameTubeState = Tube::StateType;

// The tutorial step shares the activator's object. The seven colours are more than the five tubes
// of the level played here.
const char* kFlowActivator = R"({"name": "FlowActivator", "components": [
  {"type": "FlowGameActivator", "CellTemplate": "MiniGames/Flow/Cell",
   "Colors": [[1,0,0,1],[0,1,0,1],[0,0,1,1],[1,1,0,1],[1,0,1,1],[0,1,1,1],[1,1,1,1]], "ShowPathes": false},
  {"type": "TargetTutorialFlow", "Name": "TargetTutorialFlow"}]})";

// The level tests call Build first. The last two tests use neither the board nor the game and
// leave flow empty.
class FlowGameTest : public qmtest::HUDWorld {
protected:
    FlowGameTest() { location_ = Mount("Switchboard", 0); }
    ~FlowGameTest() override {
        // Empty when a test never built a game, hence the check.
        if (auto* a = activator_.Get()) engine::GameObject::DestroyImmediate(a->gameObject());
        // Drops the launcher's share. The fixture's own pointer holds the game until members are
        // destroyed after this body.
        launcher->Game.reset();
        MiniGameControllerFactory::DisposeCurrent();
    }
    // Seeds before anything is created so that the level repeats from run to run, then takes the
    // game after one frame.
    void Build(bool tutorial = false, int seed = 7) {
        Randomizer::InitState(seed);
        auto tpl = engine::Resources::ParseTemplate(kFlowActivator, "activator");
        ASSERT_TRUE(tpl);
        auto* go = engine::Resources::Instantiate(*tpl);
        ASSERT_TRUE(go);
        activator_ = go->GetComponent<FlowGameActivator>();
        // The tutorial has a test of its own; the rest play as a returning player does.
        if (!tutorial) TutorialController::MakeComplete("TargetTutorialFlow");
        Step(1);
        flow = std::dynamic_pointer_cast<FlowGame>(launcher->Game);
        ASSERT_TRUE(flow);
        ASSERT_TRUE(flow->GetBoard());
        ASSERT_TRUE(flow->Playable());
    }
    // A drag through the game's handlers: press on the first cell, over the others, release.
    void Drag(const std::vector<Cell*>& cells) {
        // Needs at least one cell. A list of one presses and releases on the same cell.
        flow->OnCellDown(cells.front());
        for (std::size_t i = 1; i < cells.size(); ++i) flow->OnCellOver(cells[i]);
        flow->OnCellUp(cells.back());
    }
    // The board owns the tube, so the pointer is good only while the board lives.
    Tube* TubeAt(int i) const { return flow->GetBoard()->Tubes[static_cast<std::size_t>(i)].get(); }
    int Items() const { return flow->Info()->ItemsCount; }
    float Score() const { return flow->GetScoreLayer()->Score(); }
    long Count(const std::string& sound) const { return std::count(played.begin(), played.end(), sound); }

    engine::Ref<FlowGameActivator> activator_;
    std::shared_ptr<FlowGame> flow;
};

}  // namespace

// Draws one cable three times, complete, cut short and complete again, and expects a single score
// for it.
TEST_F(FlowGameTest, AFreshLevelShowsOnlyJacksAndACableScoresOnce) {
    Build();
    const auto* board = flow->GetBoard();
    EXPECT_EQ(board->TilesX, 5);
    ASSERT_EQ(board->Tubes.size(), 5u);
    int jacks = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const Cell* c = board->Cells[x][y];
            EXPECT_EQ(c->name(), "Cell" + std::to_string(x) + std::to_string(y));
            // JackShown adds one for each cell with a jack: five tubes with two jacks each make
            // ten.
            jacks += c->JackShown();
            EXPECT_EQ(c->TubePiece(), "");
        }
    EXPECT_EQ(jacks, 10);

    Tube* t = TubeAt(0);
    Drag(t->ValidPath());
    EXPECT_EQ(t->State, GameTubeState::Completed);
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(Score(), 10.f) << "scorePerMatch at the first multiplier";
    EXPECT_EQ(Count("plugIn"), 1);

    // Redrawn from a jack and released short: incomplete, and the earlier score stays; completing it again
    // scores nothing.
    const float score = Score();
    // Pressing the jack restarts the path, and releasing one cell later leaves it unfinished.
    Drag({t->Start(), t->ValidPath()[1]});
    EXPECT_NE(t->State, GameTubeState::Completed);
    Drag(t->ValidPath());
    EXPECT_EQ(t->State, GameTubeState::Completed);
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(Score(), score);
    EXPECT_FALSE(flow->IsTutorial());
}

// After the win neither a touch nor another completion check may change the board or repeat the
// ring.
TEST_F(FlowGameTest, TheLastCableWinsOnceWithGlowingJacksAndTheRing) {
    Build();
    // The solutions do not cut one another, so dragging them in turn completes all five.
    for (const auto& t : flow->GetBoard()->Tubes) Drag(t->ValidPath());
    EXPECT_EQ(flow->State(), FlowGame::MiniGameState::GameWin);
    EXPECT_EQ(Items(), 5);
    EXPECT_EQ(Count("phone_ring"), 1);
    for (const auto& t : flow->GetBoard()->Tubes) {
        EXPECT_EQ(t->Start()->GlowPiece(), "ConectorGlow");
        EXPECT_EQ(t->End()->GlowPiece(), "ConectorGlow");
    }
    // Between the win and the close the board takes no touches: a second complete board changes nothing.
    Tube* t = TubeAt(0);
    // Before the win this drag would have cut the cable down to two cells.
    Drag({t->Start(), t->ValidPath()[1]});
    EXPECT_EQ(t->State, GameTubeState::Completed);
    // Asks for the check again on a board that is still complete. The ring count shows whether the
    // win ran twice.
    flow->CheckCompleted();
    EXPECT_EQ(Count("phone_ring"), 1);
}

// The score comes when the tool starts, the cable is laid and locked later, and the callback
// follows within the half second.
TEST_F(FlowGameTest, TheToolLaysScoresAndLocksACableAndEndsAfterHalfASecond) {
    Build();
    ShowValidTubeHint tool(flow->HintManager().get());
    bool finished = false;
    tool.StartHint([&] { finished = true; });
    EXPECT_EQ(Items(), 1) << "scored at once";
    const auto& tubes = flow->GetBoard()->Tubes;
    const auto hinted = [&] {
        return std::count_if(tubes.begin(), tubes.end(), [](const auto& t) { return t->IsHinted; });
    };
    // Nothing is laid yet although the item has already been counted.
    EXPECT_EQ(hinted(), 0);
    // Runs just past the half second that the tool takes.
    Seconds(0.6f);
    EXPECT_TRUE(finished);
    ASSERT_EQ(hinted(), 1);
    Tube* laid = nullptr;
    for (const auto& t : tubes)
        if (t->IsHinted) laid = t.get();
    EXPECT_EQ(laid->State, GameTubeState::Completed);
    // Compares the cells in order, so the cable must also run in the direction of the solution.
    EXPECT_EQ(laid->Path(), laid->ValidPath());
    EXPECT_EQ(Count("pliers_use"), 1);
    // Locked: pressing its jack changes nothing.
    flow->OnCellDown(laid->Start());
    // On an unlocked cable this press and release would restart the path from its jack.
    flow->OnCellUp(laid->Start());
    EXPECT_EQ(laid->Path(), laid->ValidPath());

    // Four cables are drawn by hand. Together with the one laid by the tool they make five, so a
    // hinted cable counts towards the win.
    for (const auto& t : tubes)
        if (!t->IsHinted) Drag(t->ValidPath());
    EXPECT_EQ(flow->State(), FlowGame::MiniGameState::GameWin);
    EXPECT_EQ(Items(), 5);
    // With every cable complete the tool lays nothing and still ends.
    finished = false;
    // No cable is left to lay, yet the callback must still come, or whoever waits for the tool
    // would never go on.
    tool.StartHint([&] { finished = true; });
    Seconds(0.6f);
    EXPECT_TRUE(finished);
    EXPECT_EQ(Items(), 5);
}

// The arrow on the first jack shows until the cable is drawn, which also completes the tutorial
// step.
TEST_F(FlowGameTest, TheTutorialPlaysTheFirstRowWithItsStraightCableAndFinishesOnIt) {
    Build(true);
    ASSERT_TRUE(flow->IsTutorial());
    Tube* t = flow->GetBoard()->TutorialTube;
    ASSERT_TRUE(t);
    EXPECT_EQ(t, TubeAt(0));
    // The cable runs from x = 1 to x = 4, four cells when laid straight.
    EXPECT_EQ(t->Start()->x, 1);
    EXPECT_EQ(t->End()->x, 4);
    EXPECT_TRUE(t->Start()->ArrowShown());
    Drag(t->ValidPath());
    EXPECT_TRUE(TutorialController::IsComplete("TargetTutorialFlow"));
    EXPECT_FALSE(t->Start()->ArrowShown());
}

// The number of stars picks the row, and both the row index and the board size are clamped.
TEST_F(FlowGameTest, LevelRowsClampToTheListAndAnEmptyListPlaysTheDefaults) {
    FlowGameSettings s;
    EXPECT_EQ(s.LevelFor(3).TilesX, 5) << "empty: the defaults";
    EXPECT_EQ(s.LevelFor(3).Flows, 5);
    // The last row is out of range in both directions, too wide at 40 and too low at 1.
    s.Settings = {{5, 5, 5}, {6, 6, 5}, {40, 1, 7}};
    struct Case {
        int stars, x, y, flows;
    };
    // -1 star falls back to the first row, 1 picks the second and 5 the last. There 40 is lowered
    // to MaxTiles and 1 raised to 3, while the seven flows stay as given.
    for (const Case& c : {Case{-1, 5, 5, 5}, Case{1, 6, 6, 5}, Case{5, FlowGameSettings::MaxTiles, 3, 7}}) {
        const auto row = s.LevelFor(c.stars);
        EXPECT_EQ(row.TilesX, c.x) << c.stars;
        EXPECT_EQ(row.TilesY, c.y) << c.stars;
        EXPECT_EQ(row.Flows, c.flows) << c.stars;
    }
}

TEST_F(FlowGameTest, FingerDistanceKeepsThePhysicalSize) {
    FingerDistanceSetter s;
    // Takes the screen height in inches and the drawn offset: at 5 inches an offset of 100 becomes
    // 40.
    EXPECT_FLOAT_EQ(s.Distance(5.f, 100.f), 40.f);
    EXPECT_FLOAT_EQ(s.Distance(0.f, 100.f), 100.f) << "an unknown screen keeps the drawn offset";
    s.MinimalDistance = 50.f;
    // The 40 from above lies below the minimum, so the minimum wins.
    EXPECT_FLOAT_EQ(s.Distance(5.f, 100.f), 50.f);

    // Set before the component is added, because the marker is checked right after that with no
    // frame in between.
    app().device().physicalHeightInches = 5.f;
    auto* go = engine::GameObject::Create("Marker");
    go->transform()->SetLocalPosition({3, 100, 1});
    auto* setter = go->AddComponent<FingerDistanceSetter>();
    // Only y is rescaled, from 100 to 40. The x and z set above stay.
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{3, 40, 1}));
    EXPECT_FLOAT_EQ(setter->GetHeight(), 40.f);
    engine::GameObject::DestroyImmediate(go);
}
