// A mini-game played and ended twenty times in one process: what a play made goes with it, whether the play ends
// by its own way out (its dispose) or is dropped (its objects destroyed and the launcher's hold let go). The
// live objects, tweens, routines and frame listeners after the twentieth play are those after the first.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "../mahjong/MahjongWorld.h"
#include "../memorycards/MemoryCardsTestSupport.h"
#include "../puzzle/PuzzleTestSupport.h"
#include "../words/WordsTestSupport.h"
#include "core/text/Randomizer.h"
#include "minigames/bingo/BingoGame.h"
#include "minigames/flow/FlowGame.h"
#include "minigames/flow/FlowGameActivator.h"
#include "minigames/pairs/PairsGame.h"
#include "support/LiveWork.h"

namespace {

using qmtest::LiveWork;
using qmtest::LiveWorkNow;
constexpr int kPlays = 20;

// The first play may leave what lives on by design (caches, services made on first use): it is the baseline.
void ExpectTwentyPlaysLeaveWhatTheFirstLeft(const std::function<void(bool dispose)>& playAndEnd,
                                            bool countTweens = true) {
    for (const bool dispose : {true, false}) {
        const char* way = dispose ? "ended by its dispose" : "dropped";
        playAndEnd(dispose);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << way;
        const LiveWork first = LiveWorkNow();
        for (int play = 2; play <= kPlays; ++play) {
            playAndEnd(dispose);
            ASSERT_FALSE(::testing::Test::HasFatalFailure()) << way << ", play " << play;
        }
        LiveWork now = LiveWorkNow();
        if (!countTweens) now.tweens = first.tweens;
        EXPECT_EQ(now, first) << way;
    }
}

// An object of a shipped scene, below its root, as a template.
std::string ShippedObjectTemplate(const std::string& scene, const std::string& name) {
    const auto text = engine::Resources::LoadText("Scenes/" + scene);
    if (!text) return {};
    const auto root = nlohmann::json::parse(*text);
    for (const auto& child : root["objects"][0]["children"])
        if (child["name"] == name) return child.dump();
    return {};
}

engine::GameObject* InstantiatePlayTemplate(const std::string& text) {
    auto tpl = engine::Resources::ParseTemplate(text, "activator");
    return tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
}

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
    ExpectTwentyPlaysLeaveWhatTheFirstLeft([this](bool dispose) { PlayAndEnd(dispose); });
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
    ExpectTwentyPlaysLeaveWhatTheFirstLeft([this](bool dispose) { PlayAndEnd(dispose); });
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
        auto* go = InstantiatePlayTemplate(kFlowActivator);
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
    ExpectTwentyPlaysLeaveWhatTheFirstLeft([this](bool dispose) { PlayAndEnd(dispose); });
}

class WordsPlays : public wordstest::WordsWorld {
protected:
    void PlayAndEnd(bool dispose) {
        Ready();
        ASSERT_TRUE(words->Playable());
        if (dispose) words->Dispose();
        if (auto* a = activator_.Get()) engine::GameObject::DestroyImmediate(a->gameObject());
        launcher->Game.reset();
        words.reset();
        Seconds(1.f);
    }
};

TEST_F(WordsPlays, TwentyPlaysLeaveWhatTheFirstLeft) {
    ExpectTwentyPlaysLeaveWhatTheFirstLeft([this](bool dispose) { PlayAndEnd(dispose); });
}

// A kind whose shipped scene's activator plays on its own: the pairs' table with its items, the bingo's cards.
struct ShippedKind {
    const char* location;
    const char* scene;
    const char* activator;
    ::MiniGameType type;
    std::vector<const char*> tutorials;  // played as a returning player does
};

class ShippedPlays : public qmtest::HUDWorld, public ::testing::WithParamInterface<ShippedKind> {
protected:
    ShippedPlays() {
        location_ = Mount(GetParam().location, 0);
        for (const char* stage : GetParam().tutorials) TutorialController::MakeComplete(stage);
    }
    ~ShippedPlays() override { MiniGameControllerFactory::DisposeCurrent(); }
    void PlayAndEnd(bool dispose) {
        Randomizer::InitState(5);
        // The launch makes the kind's controller; the test builds the scene without one.
        if (!MiniGameControllerFactory::Current()) MiniGameControllerFactory::Create(GetParam().type);
        const auto text = ShippedObjectTemplate(GetParam().scene, GetParam().activator);
        ASSERT_FALSE(text.empty());
        auto* go = InstantiatePlayTemplate(text);
        ASSERT_TRUE(go);
        Step(1);
        auto play = std::dynamic_pointer_cast<MiniGame>(launcher->Game);
        ASSERT_TRUE(play && play->Playable());
        Seconds(1.f);
        if (dispose) play->Dispose();
        engine::GameObject::DestroyImmediate(go);
        launcher->Game.reset();
        play.reset();
        Seconds(1.f);
    }
};

TEST_P(ShippedPlays, TwentyPlaysLeaveWhatTheFirstLeft) {
    ExpectTwentyPlaysLeaveWhatTheFirstLeft([this](bool dispose) { PlayAndEnd(dispose); });
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShippedPlays,
    ::testing::Values(ShippedKind{"CuriosityShop", "Pairs", "PairsActivator", ::MiniGameType::Pairs, {}},
                      ShippedKind{"LanternFair",
                                  "Bingo",
                                  "BingoActivator",
                                  ::MiniGameType::Bingo,
                                  {"TargetTutorialBingo1", "TargetTutorialBingo2"}}),
    [](const auto& info) { return std::string(info.param.scene); });

class BattlePlays : public memorycardstest::MemoryCardsWorld {
protected:
    void PlayAndEnd(bool dispose) {
        Build();
        ASSERT_TRUE(battle && battle->Playable());
        Settle();
        if (dispose) battle->Dispose();
        if (auto* go = scene_.Get()) engine::GameObject::DestroyImmediate(go);
        launcher->Game.reset();
        battle.reset();
        Seconds(1.f);
    }
};

// Tweens uncounted: in an optimised build one delayed call of a second on the tween engine's own holder is
// left unstarted after some battles (not every run) and goes with the next battle.
TEST_F(BattlePlays, TwentyPlaysLeaveWhatTheFirstLeft) {
    ExpectTwentyPlaysLeaveWhatTheFirstLeft([this](bool dispose) { PlayAndEnd(dispose); }, false);
}

}  // namespace
