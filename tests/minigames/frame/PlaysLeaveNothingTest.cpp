// A mini-game played and ended twenty times in one process: what a play made goes with it, whether the play ends
// by its own way out (its dispose) or is dropped (its objects destroyed and the launcher's hold let go). The
// live objects, tweens, routines and frame listeners after the twentieth play are those after the first.
#include <gtest/gtest.h>

#include "../mahjong/MahjongWorld.h"
#include "../puzzle/PuzzleTestSupport.h"
#include "core/text/Randomizer.h"
#include "minigames/flow/FlowGame.h"
#include "minigames/flow/FlowGameActivator.h"
#include "support/LiveWork.h"

namespace {

using qmtest::LiveWork;
using qmtest::LiveWorkNow;
constexpr int kPlays = 20;

class PuzzlePlays : public puzzletest::PuzzleWorld {
protected:
    void PlayAndEnd(bool dispose) {
        Deal();
        if (dispose) puzzle->Dispose();
        if (auto* a = activator_.Get()) engine::GameObject::DestroyImmediate(a->gameObject());
        launcher->Game.reset();
        puzzle.reset();
        Seconds(1.f);
    }
};

TEST_F(PuzzlePlays, TwentyPlaysLeaveWhatTheFirstLeft) {
    for (const bool dispose : {true, false}) {
        PlayAndEnd(dispose);
        const LiveWork first = LiveWorkNow();
        for (int play = 2; play <= kPlays; ++play) PlayAndEnd(dispose);
        EXPECT_EQ(LiveWorkNow(), first) << (dispose ? "ended by its dispose" : "dropped");
    }
}

class MahjongPlays : public mahjongtest::MahjongWorld {
protected:
    void PlayAndEnd(bool dispose) {
        UseLayout("TeaCup");
        Build();
        ASSERT_TRUE(mahjong && mahjong->Dealt());
        Seconds(1.f);
        if (dispose) mahjong->Dispose();
        if (auto* r = root_.Get()) engine::GameObject::DestroyImmediate(r);
        launcher->Game.reset();
        mahjong.reset();
        Seconds(1.f);
    }
};

TEST_F(MahjongPlays, TwentyPlaysLeaveWhatTheFirstLeft) {
    for (const bool dispose : {true, false}) {
        PlayAndEnd(dispose);
        const LiveWork first = LiveWorkNow();
        for (int play = 2; play <= kPlays; ++play) PlayAndEnd(dispose);
        EXPECT_EQ(LiveWorkNow(), first) << (dispose ? "ended by its dispose" : "dropped");
    }
}

const char* kFlowActivator = R"({"name": "FlowActivator", "components": [
  {"type": "FlowGameActivator", "CellTemplate": "MiniGames/Flow/Cell",
   "Colors": [[1,0,0,1],[0,1,0,1],[0,0,1,1],[1,1,0,1],[1,0,1,1],[0,1,1,1],[1,1,1,1]], "ShowPathes": false},
  {"type": "TargetTutorialFlow", "Name": "TargetTutorialFlow"}]})";

class FlowPlays : public qmtest::HUDWorld {
protected:
    FlowPlays() {
        location_ = Mount("Switchboard", 0);
        TutorialController::MakeComplete("TargetTutorialFlow");
    }
    ~FlowPlays() override { MiniGameControllerFactory::DisposeCurrent(); }
    void PlayAndEnd(bool dispose) {
        Randomizer::InitState(7);
        auto tpl = engine::Resources::ParseTemplate(kFlowActivator, "activator");
        ASSERT_TRUE(tpl);
        auto* go = engine::Resources::Instantiate(*tpl);
        ASSERT_TRUE(go);
        Step(1);
        auto flow = std::dynamic_pointer_cast<MiniGames::Flow::FlowGame>(launcher->Game);
        ASSERT_TRUE(flow && flow->Playable());
        Seconds(1.f);
        if (dispose) flow->Dispose();
        engine::GameObject::DestroyImmediate(go);
        launcher->Game.reset();
        flow.reset();
        Seconds(1.f);
    }
};

TEST_F(FlowPlays, TwentyPlaysLeaveWhatTheFirstLeft) {
    for (const bool dispose : {true, false}) {
        PlayAndEnd(dispose);
        const LiveWork first = LiveWorkNow();
        for (int play = 2; play <= kPlays; ++play) PlayAndEnd(dispose);
        EXPECT_EQ(LiveWorkNow(), first) << (dispose ? "ended by its dispose" : "dropped");
    }
}

}  // namespace
