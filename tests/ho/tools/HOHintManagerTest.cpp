#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ho/HOGameSupport.h"
#include "ho/tools/HOHintManager.h"
#include "ho/tools/HOTimedHint.h"
#include "ho_ui/tools/HOFlareHint.h"
#include "ho/tools/SteeredToolStandIn.h"
#include "ho/tools/TimedToolStandIns.h"

namespace {

// Keeps the order in which the registry iterates, so comparing the result checks the order of
// registration too.
std::vector<std::string> Paths(const HOHintManager& hm) {
    std::vector<std::string> out;
    for (const auto& [path, hint] : hm.Hints()) out.push_back(path);
    return out;
}

class HOHintManagerTest : public qmtest::HOGameWorld {
protected:
    qmtest::SteeredToolInstalled steered_;  // the pendant's place, before the play's registry is made
    qmtest::TimedToolsInstalled timed_;     // the boomerang's and the magnet's, likewise
    HOHintManagerTest() {
        Start(qmtest::GridObjects(8));
        hm = game->HintManager();
        // The listeners are added after Start, so the list holds only what the test itself causes.
        hm->OnHintStarted.Add([this] { events.push_back("started"); });
        hm->OnHintFinished.Add([this] { events.push_back("finished"); });
    }
    std::shared_ptr<HOHintManager> hm;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(HOHintManagerTest, AHiddenObjectPlayRegistersItsSevenToolsInOrder) {
    EXPECT_EQ(Paths(*hm),
              (std::vector<std::string>{"Items.HOTools.LightBulb", "Items.HOTools.Magnet", "Items.HOTools.Beetle",
                                        "Items.HOTools.Hammer", "Items.HOTools.Boomerang", "Items.HOTools.Pendant",
                                        "Items.HOTools.TimeHint"}));
    EXPECT_EQ(game->HintManager(), hm) << "made once";
    EXPECT_TRUE(dynamic_cast<qmtest::TimedMagnet*>(hm->GetHint(qmtest::TimedMagnet::Path))->IsLockWin());
    EXPECT_FALSE(hm->GetHint("Items.HOTools.LightBulb")->IsLockWin());
    EXPECT_TRUE(hm->GetHint("Items.HOTools.Pendant")->IsHandSteered());
    EXPECT_FALSE(hm->GetHint("Items.HOTools.LightBulb")->IsHandSteered());
}

TEST_F(HOHintManagerTest, MiniGameToolSets) {
    // No play is passed: only the list of paths is read, and the play kind decides it.
    HOHintManager battle(nullptr, HOHintManager::PlayKind::MemoryCardsGame);
    EXPECT_EQ(Paths(battle),
              (std::vector<std::string>{"Items.MemoryCardsTools.OpenPairHint", "Items.MemoryCardsTools.ShowAllHint"}));
    HOHintManager mahjong(nullptr, HOHintManager::PlayKind::MahjongGame);
    EXPECT_EQ(Paths(mahjong),
              (std::vector<std::string>{"Items.MahjongTools.MahjongLightBulb", "Items.MahjongTools.Shuffle",
                                        "Items.MahjongTools.Bomb", "Items.HOTools.TimeHint"}));
}

TEST_F(HOHintManagerTest, OneToolRunsAtATimeUntilItsTimeIsOver) {
    // RunSeconds is static and shared by the timed tools, so it is set back to 1 at the end. Keep
    // the checks between as EXPECT: a failed ASSERT would return before the reset and change the
    // run time for later tests.
    HOTimedHint::RunSeconds = 0.5f;
    hm->StartHint(qmtest::TimedBoomerang::Path);
    EXPECT_EQ(hm->CurrentHint(), hm->GetHint(qmtest::TimedBoomerang::Path));
    EXPECT_TRUE(hm->IsProcess());
    hm->StartHint(HOFlareHint::Path);  // one runs: nothing
    hm->StartHint("Items.HOTools.Unknown");
    EXPECT_EQ(hm->CurrentHint(), hm->GetHint(qmtest::TimedBoomerang::Path));
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    // Forty frames must outlast the half-second run; the finished signal then comes without a call
    // from the test.
    Frames(40);
    EXPECT_FALSE(hm->IsProcess());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
    hm->StartHint("Items.HOTools.Unknown");  // idle, unregistered: nothing
    EXPECT_FALSE(hm->IsProcess());
    HOTimedHint::RunSeconds = 1.f;
}

TEST_F(HOHintManagerTest, FinishWithNoToolRunningStillRaisesFinished) {
    // A listener cannot take the two signals as a pair, since finished may come with no started
    // before it.
    hm->FinishHint();
    EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
}

TEST_F(HOHintManagerTest, AHandSteeredToolRunsUntilEnded) {
    hm->StartHint(qmtest::SteeredTool::Path);
    Frames(120);
    auto* pendant = dynamic_cast<qmtest::SteeredTool*>(hm->GetHint(qmtest::SteeredTool::Path));
    ASSERT_TRUE(pendant);
    EXPECT_TRUE(pendant->running);
    // End moves the stored callback out, clears the tool and then calls it; that call is how the
    // manager learns that the tool is over.
    pendant->End();
    EXPECT_FALSE(hm->IsProcess());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
}

TEST_F(HOHintManagerTest, TheLastFindWhileTheMagnetRunsWinsWhenTheMagnetEnds) {
    bool won = false;
    // The hook refers to the local variable, so it must be cleared before the test returns.
    HOGame::onWin = [&] { won = true; };
    HOTimedHint::RunSeconds = 0.5f;
    hm->StartHint(qmtest::TimedMagnet::Path);
    // Taking the last object would win at once, but the magnet's IsLockWin holds the win back
    // until its half second is over.
    for (auto* o : game->HOObjects()) game->ProcessObject(o);
    EXPECT_TRUE(game->HOObjects().empty());
    EXPECT_FALSE(won);
    Frames(40);
    EXPECT_TRUE(won);
    HOGame::onWin = nullptr;
    HOTimedHint::RunSeconds = 1.f;
}
