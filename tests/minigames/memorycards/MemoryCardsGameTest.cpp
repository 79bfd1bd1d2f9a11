// The battle over the board: health from the pairs, the win with the monster's drops and the way back to
// the map, the failure with its window and the paid retry, the protection, the leave question's time scale
// and a battle without a board.
#include <gtest/gtest.h>

#include <string>

#include "MemoryCardsTestSupport.h"
#include "core/startup/GameSettingsModel.h"
#include "core/text/Randomizer.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho_ui/hud/HUDSupport.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/memorycards/BattleFailedView.h"
#include "minigames/memorycards/Board.h"
#include "minigames/memorycards/Card.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "minigames/memorycards/MemoryCardsGameActivator.h"
#include "minigames/memorycards/MemoryCardsGameController.h"
#include "minigames/memorycards/MemoryCardsTools.h"
#include "minigames/memorycards/MemoryCardsView.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Time.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/PlayerInfoModifiers.h"
#include "store/offers/ImmediateBuyOfferViewController.h"
#include "town/map/MapController.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"

namespace {

using MiniGames::MemoryCards::BattleFailedView;
using MiniGames::MemoryCards::Board;
using MiniGames::MemoryCards::Card;
using MiniGames::MemoryCards::MemoryCardsGame;
using MiniGames::MemoryCards::MemoryCardsGameActivator;
using MiniGames::MemoryCards::MemoryCardsGameSettings;
using MiniGames::MemoryCards::MemoryCardsView;
using MiniGames::MemoryCards::OpenPairHint;
using MiniGames::MemoryCards::ShowAllHint;
using State = MiniGame::MiniGameState;

// Adds nothing to the shared battle world; it gives these tests their own suite name. Build,
// Settle, Attempt and the other helpers come from the base class.
class MemoryCardsGameTest : public memorycardstest::MemoryCardsWorld {};

}  // namespace

TEST_F(MemoryCardsGameTest, TheFirstRowsBoardGivesFiftyToTheTenPairsAndAMismatchCostsOne) {
    Build();
    ASSERT_TRUE(battle->Board());
    EXPECT_EQ(battle->Layout(), "Board-4x5");
    EXPECT_FALSE(battle->IsTutorial());
    EXPECT_FALSE(battle->AutoRunTimer) << "a battle has no timer";
    EXPECT_EQ(battle->State(), State::Active);
    EXPECT_FLOAT_EQ(battle->Board()->transform()->localPosition().y, -20.f) << "placed at the template's Offset";
    EXPECT_EQ(battle->Board()->MatchCount(), 10);
    // Five points for each of the ten pairs make 50 for the player; the monster has one point a
    // pair.
    EXPECT_FLOAT_EQ(battle->PlayerHealth()->Value(), 50.f);
    EXPECT_FLOAT_EQ(battle->MonsterHealth()->Value(), 10.f);
    ASSERT_TRUE(battle->View()) << "the battle window opened";
    EXPECT_EQ(PlayerLabel(), "50/50");
    // The board takes no taps while its cards fall in, so the first attempt has to wait until that
    // is over.
    Settle();
    auto* view = battle->View();
    auto* pulse = view->playerHealthAnimation.Get(view);
    auto* sparks = view->playerHealthParticles.Get(view);
    ASSERT_TRUE(pulse && sparks);
    ASSERT_TRUE(view->monsterHealthParticles.Get(view));
    // Stopped beforehand, so that sparks seen after the mismatch are known to come from it.
    sparks->Stop(true);
    Attempt(false);
    EXPECT_FLOAT_EQ(battle->PlayerHealth()->Value(), 49.f);
    EXPECT_EQ(PlayerLabel(), "49/50");
    EXPECT_TRUE(Played("Error"));
    // The bar's clip ran again from its start (0.3 s ago) and its sparks flew.
    EXPECT_EQ(pulse->State(), "Pulse");
    // Passes if particles are alive or the system is still playing, since a burst may be in either
    // state at this moment.
    EXPECT_GT(sparks->particleCount() + (sparks->isPlaying() ? 1 : 0), 0);
    EXPECT_FALSE(view->monsterHealthParticles.Get(view)->isPlaying()) << "only the bar that changed";
    Attempt(true);
    EXPECT_FLOAT_EQ(battle->MonsterHealth()->Value(), 9.f);
    EXPECT_EQ(battle->Info()->ItemsCount, 1);
    EXPECT_TRUE(Played("True"));
}

TEST_F(MemoryCardsGameTest, WithTheProtectionMismatchesChangeNothingAndItsEffectShows) {
    // Set before the battle is built, because the shield is expected as soon as the window is
    // there.
    PlayerController::Instance()->Modifiers()->MonsterKill = true;
    Build();
    auto* view = battle->View();
    ASSERT_TRUE(view);
    auto* shield = view->playerImmortalEffect.Get(view);
    ASSERT_TRUE(shield);
    EXPECT_TRUE(shield->activeSelf());
    Settle();
    Attempt(false);
    Attempt(false);
    // Two mismatches would have brought the health to 48 without the protection.
    EXPECT_FLOAT_EQ(battle->PlayerHealth()->Value(), 50.f);
    EXPECT_FALSE(Played("Error"));
}

TEST_F(MemoryCardsGameTest, TheLastPairWinsOnceWithTheDropsAndGoesBackToTheMap) {
    Build();
    Settle();
    // Ten matches take the monster from 10 to 0, and the tenth ends the battle.
    for (int i = 0; i < 10; ++i) Attempt(true);
    EXPECT_EQ(battle->State(), State::GameWin) << "at once, before the animations";
    EXPECT_FALSE(record_->DropList.has_value()) << "the drops come with the end";
    // The drops, the monster's state on the map and the win report are checked after the closing
    // animations have had time to run.
    Seconds(4.f);
    EXPECT_EQ(record_->MonsterState, MonsterState::UnderAttack);
    ASSERT_TRUE(record_->DropList.has_value());
    EXPECT_EQ(record_->DropList->front().Type, "Items.HOTools.LightBulb");
    const auto wins = Sent("BattleCards:Win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_TRUE(log_.Contains("battle won against Grumbler, health 50/50"));
    // Both endings are called again by hand: neither may send a second report or turn the win into
    // a failure.
    battle->GameWin(0.f);
    battle->GameFail(0.f);
    EXPECT_EQ(Sent("BattleCards:Win").size(), 1u) << "a second end is ignored";
    EXPECT_TRUE(Sent("BattleCards:Fail").empty());
    EXPECT_TRUE(log_.Contains("a win after the end is ignored"));
}

TEST_F(MemoryCardsGameTest, LosingReportsTheKillOpensTheFailedWindowAndARetryNeedsTheCoins) {
    Build();
    Settle();
    int killed = 0;
    // The handler refers to a local counter, so it must be removed before the test ends, as is
    // done once the failure has played out.
    auto c = GameController::Instance()->OnNotify.Add([&](const engine::serial::Any&, GameEventType t) {
        if (t == GameEventType::PlayerKilled) ++killed;
    });
    while (battle->State() == State::Active) Attempt(false);
    // Comes with the mismatch that takes the last point, and the stun effect shows at the same
    // time, before the failed window is up.
    EXPECT_EQ(battle->State(), State::GameFail);
    EXPECT_FLOAT_EQ(battle->PlayerHealth()->Value(), 0.f);
    EXPECT_TRUE(battle->Activator()->charachterStun.Get(battle->Activator())->activeSelf());
    // The kill notice, the report and the failed window are looked for only after this wait.
    Seconds(1.5f);
    GameController::Instance()->OnNotify.Remove(c);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Sent("BattleCards:Fail").size(), 1u);
    auto* failed = dynamic_cast<BattleFailedView*>(battle->FailedWindow());
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->Parent.Get(), battle->View()) << "over the battle window";
    auto* pad = failed->resourcesPad.Get();
    ASSERT_TRUE(pad) << "the coins pad comes with the window";
    EXPECT_EQ(pad->Parent.Get(), failed);

    // Read from the settings, so the test holds for whatever price they give.
    const int cost = launcher->GameSettings()->BattleTryAgainCost;
    auto info = PlayerController::Instance()->PlayerInfo();
    // Collects the offer windows that are visible now. It is a function because the list has to be
    // read afresh after each step.
    const auto offers = [] {
        std::vector<ImmediateBuyOfferViewController*> out;
        for (auto* v : InstancesManager::WindowsManager()->VisibleViews())
            if (auto* o = dynamic_cast<ImmediateBuyOfferViewController*>(v)) out.push_back(o);
        return out;
    };
    // One coin short: the retry is refused and an offer at the full price opens instead, while
    // coins, health and battle state stay as they were.
    info->SetCoins(cost - 1);
    EXPECT_FALSE(failed->TryAgainClicked());
    Step(30);
    auto shown = offers();
    ASSERT_EQ(shown.size(), 1u) << "the immediate-buy offer for the retry";
    ASSERT_TRUE(shown[0]->neededItem);
    EXPECT_EQ(shown[0]->neededItem->GetRealPrice(), cost);
    EXPECT_EQ(shown[0]->neededItem->GetRealPriceResource(), ItemModel::PriceType::Coins);
    EXPECT_EQ(info->Coins(), cost - 1);
    EXPECT_EQ(battle->State(), State::GameFail) << "no restart";
    EXPECT_FLOAT_EQ(battle->PlayerHealth()->Value(), 0.f) << "no fresh board";
    // The offer is closed before the next attempt, so the last check can tell that a paid retry
    // opens no new one.
    shown[0]->CloseWithBank();
    Step(30);
    EXPECT_TRUE(offers().empty());
    // Seven coins more than the price: exactly 7 left shows a single charge.
    info->SetCoins(cost + 7);
    EXPECT_TRUE(failed->TryAgainClicked());
    EXPECT_EQ(info->Coins(), 7) << "charged once";
    EXPECT_TRUE(offers().empty());
}

TEST_F(MemoryCardsGameTest, CancellingTheLeaveQuestionRestoresTheEarlierTimeScale) {
    Build();
    auto* view = battle->View();
    ASSERT_TRUE(view);
    // A scale other than 1, to show that cancelling brings back the earlier value and does not
    // just set normal speed.
    engine::Time::SetTimeScale(0.5f);
    view->OnCloseMessageBoxShow();
    Step(20);
    // The game stands still while the question is open.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    MessageBoxViewController* box = nullptr;
    for (auto* v : InstancesManager::WindowsManager()->VisibleViews())
        if (auto* b = dynamic_cast<MessageBoxViewController*>(v)) box = b;
    ASSERT_TRUE(box);
    box->Close();
    Step(20);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(MemoryCardsGameTest, ABoardThatCannotBeLoadedGivesTheAttackBack) {
    auto settings = CurrentGameState::Instance()->GetModel<MemoryCardsGameSettings>(MemoryCardsGameSettings::Path);
    ASSERT_TRUE(settings);
    // The settings model is shared, so its rows are copied here and put back right after Build,
    // before a check can end the test.
    const auto saved = settings->Levels;
    // A single row that holds at 0 kills or more and names a board that has no template.
    settings->Levels = {{0, {"Board-9x9"}}};
    auto* map = MapController::Instance();
    // Pretends that the attack cost 4 energy and one slingshot, which is what has to come back.
    map->attackEnergySpent = 4;
    map->attackItemsSpent = {{"Items.Weapons.Slingshot", 1}};
    auto info = PlayerController::Instance()->PlayerInfo();
    const int energy = info->Energy();
    const auto& inventory = PlayerController::Instance()->Inventory();
    const auto before = inventory->GetInventoryItem("Items.Weapons.Slingshot");
    // The player may own no slingshot, in which case there is no item and the count is 0.
    const int slings = before ? before->Count : 0;
    Build();
    settings->Levels = saved;
    EXPECT_EQ(battle->Board(), nullptr);
    Step(3);
    EXPECT_TRUE(log_.Contains("no board template named \"Board-9x9\""));
    EXPECT_EQ(info->Energy(), energy + 4);
    const auto after = inventory->GetInventoryItem("Items.Weapons.Slingshot");
    EXPECT_EQ(after ? after->Count : 0, slings + 1);
    // The spent amount is cleared along with the refund, so a second pass would find nothing to
    // give back.
    EXPECT_EQ(map->attackEnergySpent, 0) << "given back once";
}

TEST_F(MemoryCardsGameTest, TheOpenPairToolMatchesTheOpenCardsTwinAndFreesTheToolsAfterHalfASecond) {
    Build();
    Settle();
    // Two cards with different pictures; only the first is tapped, so the board is left waiting
    // for a second choice.
    auto [first, other] = Pair(false);
    ASSERT_TRUE(first);
    ASSERT_TRUE(battle->Board()->Tap(first));
    Seconds(0.3f);
    ASSERT_EQ(battle->Board()->State(), Board::StateType::Select);
    const auto tools = battle->HintManager();
    ASSERT_TRUE(tools);
    tools->StartHint(OpenPairHint::Path);
    ASSERT_TRUE(tools->IsProcess());
    // Longer than the quarter second of a turn, so the twin has opened and the pair is judged,
    // which costs the monster one point.
    Seconds(0.3f);
    EXPECT_EQ(first->State(), Card::StateType::Matched);
    EXPECT_FLOAT_EQ(battle->MonsterHealth()->Value(), 9.f);
    int hinted = 0;
    for (const auto& c : battle->Board()->Cards()) hinted += c->IsHinted() ? 1 : 0;
    EXPECT_EQ(hinted, 1) << "only the twin was opened by the tool";
    // 0.6 s since the tool started, past the half second for which it keeps the tools busy.
    Seconds(0.3f);
    EXPECT_FALSE(tools->IsProcess());
}

TEST_F(MemoryCardsGameTest, TheShowAllToolShowsEveryCardForThreeSecondsCountingDownWithoutOpenEvents) {
    Build();
    Settle();
    int opened = 0;
    battle->Board()->OnCardOpen.Add([&](Card*) { ++opened; });
    const auto tools = battle->HintManager();
    tools->StartHint(ShowAllHint::Path);
    auto* tool = dynamic_cast<ShowAllHint*>(tools->CurrentHint());
    ASSERT_TRUE(tool);
    // Starts with the text shown at once; the loop then adds a text only when it differs from the
    // last one while the tool runs, so each number appears once.
    std::vector<std::string> shown{tool->CooldownText()};
    for (int i = 0; i < 35; ++i) {
        Step(1);
        if (tools->IsProcess() && tool->CooldownText() != shown.back()) shown.push_back(tool->CooldownText());
        // Looked at a few steps in, when the turns are over but the tool has not ended.
        if (i == 5) {
            for (const auto& c : battle->Board()->Cards()) EXPECT_EQ(c->State(), Card::StateType::Open);
        }
    }
    // The countdown ends on 1: the tool is finished before a 0 could be shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(tools->IsProcess()) << "the tool ends after 3 s";
    EXPECT_EQ(opened, 0);
    Seconds(0.5f);
    for (const auto& c : battle->Board()->Cards()) EXPECT_EQ(c->State(), Card::StateType::Closed);
    // Showing the whole board is not judged as a choice of cards, so the player loses nothing.
    EXPECT_FLOAT_EQ(battle->PlayerHealth()->Value(), 50.f);
}

TEST(MemoryCardsLayoutTest, TheTutorialBoardWhileItsStageIsOpenElseTheKillsRow) {
    MemoryCardsGameSettings s;
    s.TutorialLayout = "Board-2x3";
    // The rows are out of order on purpose. Twenty kills reach all three, and B wins as the last
    // in the list, although C asks for more kills.
    s.Levels = {{0, {"A"}}, {15, {"C"}}, {5, {"B"}}};
    struct Case {
        int kills;
        bool tutorial;
        const char* layout;
    };
    // The fourth case has the kills for B, but the open tutorial stage comes first.
    for (const Case& c : {Case{0, false, "A"}, Case{7, false, "B"}, Case{20, false, "B"}, Case{7, true, "Board-2x3"}})
        EXPECT_EQ(MemoryCardsGame::ChooseLayout(&s, c.kills, c.tutorial).value_or("none"), c.layout)
            << c.kills << " kills, tutorial " << c.tutorial;
    // Without settings, or with no rows left, there is no layout name at all rather than some
    // default board.
    EXPECT_FALSE(MemoryCardsGame::ChooseLayout(nullptr, 0, false));
    s.Levels.clear();
    EXPECT_FALSE(MemoryCardsGame::ChooseLayout(&s, 0, false));
}
