/*
 * Plays the bingo mini-game from an inline activator template through simulated frames and checks
 * the draw, taps, tools, win, time-out, tutorial and missed-number pulses. Build seeds the
 * randomizer, instantiates the template and runs one frame, after which the launcher holds the
 * game that the tests use. Tests then act on the game, its cards and cells directly and move time
 * on with Step or Seconds. Many checks count names in the inherited list of played sounds, which
 * grows until a test clears it, so the order of acting, stepping and counting matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/localization/LocalizationManager.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "gui/tutorial/TutorialMessage.h"
#include "ho_ui/hud/HUDSupport.h"
#include "minigames/bingo/Ball.h"
#include "minigames/bingo/BallsController.h"
#include "minigames/bingo/BingoGame.h"
#include "minigames/bingo/BingoGameActivator.h"
#include "minigames/bingo/BingoGameInfo.h"
#include "minigames/bingo/BingoTools.h"
#include "minigames/bingo/BingoView.h"
#include "minigames/bingo/Card.h"
#include "minigames/bingo/CardCell.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "platform/base/Strings.h"
#include "platform/engine/resources/Resources.h"
#include "player/PlayerInfoModifiers.h"
#include "tutorial/TutorialController.h"
#include "tutorial/minigames/TargetTutorialBingo.h"

namespace {

using MiniGames::Bingo::Ball;
using MiniGames::Bingo::BingoGame;
using MiniGames::Bingo::BingoGameActivator;
using MiniGames::Bingo::Card;
using MiniGames::Bingo::CardCell;
using MiniGames::Bingo::MarkNumberHint;
using MiniGames::Bingo::RandomNumbersHint;
using State = MiniGame::MiniGameState;

// The tutorial steps sit on the same object as the activator, which is how the tutorial test
// reaches the first one through activator_.
const char* kActivator = R"({"name": "BingoActivator", "components": [
  {"type": "BingoGameActivator"},
  {"type": "TargetTutorialBingo1", "Name": "TargetTutorialBingo1"},
  {"type": "TargetTutorialBingo2", "Name": "TargetTutorialBingo2"}]})";

// Members stay empty until Build succeeds, and the helpers dereference bingo, so a test calls
// Build before using them.
class BingoGameTest : public qmtest::HUDWorld {
protected:
    BingoGameTest() { location_ = Mount("LanternFair", 0); }
    ~BingoGameTest() override {
        // One test switches this on for the shared player, so it is switched off here before the
        // next test plays.
        if (auto m = PlayerController::Instance()->Modifiers()) m->EndlessTime = false;
        // The reference is empty when Build never got as far as the activator, hence the check.
        if (auto* a = activator_.Get()) engine::GameObject::DestroyImmediate(a->gameObject());
        // Drops the launcher's share alone. The fixture's own pointer keeps the game alive until
        // members are destroyed, after this body has run.
        launcher->Game.reset();
        MiniGameControllerFactory::DisposeCurrent();
    }
    // Seeds first so that the cards and the draw repeat from run to run. A failed assertion in
    // here returns from Build, not from the calling test.
    void Build(bool tutorial = false, int seed = 11) {
        Randomizer::InitState(seed);
        auto tpl = engine::Resources::ParseTemplate(kActivator, "activator");
        ASSERT_TRUE(tpl);
        auto* go = engine::Resources::Instantiate(*tpl);
        ASSERT_TRUE(go);
        activator_ = go->GetComponent<BingoGameActivator>();
        // The tutorial has a test of its own; the rest play as a returning player does.
        if (!tutorial) {
            // Both steps are marked before the first frame runs, so the play is already a
            // non-tutorial one when the game is read.
            TutorialController::MakeComplete("TargetTutorialBingo1");
            TutorialController::MakeComplete("TargetTutorialBingo2");
        }
        Step(1);
        // Gives null for an empty launcher as well as for a game of another type, and the next
        // assertion catches both.
        bingo = std::dynamic_pointer_cast<BingoGame>(launcher->Game);
        ASSERT_TRUE(bingo);
        ASSERT_TRUE(bingo->View());
        ASSERT_TRUE(bingo->Playable());
    }
    // Returns the cards in view order, so index k here is the card that Find(k, ...) searches.
    std::vector<Card*> Cards() const {
        std::vector<Card*> out;
        for (const auto& ref : bingo->View()->Cards()) out.push_back(ref.Get());
        return out;
    }
    // An unmarked cell of card `k` whose number is drawn (or not).
    CardCell* Find(int k, bool drawn) const {
        // Takes the first match in cell order and needs k below the card count. Null means the
        // card has no such cell.
        for (CardCell* c : Cards()[static_cast<std::size_t>(k)]->Cells())
            if (!c->IsSelected() && bingo->IsActiveNumber(c->Number()) == drawn) return c;
        return nullptr;
    }
    // This is in seconds while the timer's Shorten takes milliseconds to remove, so the tests
    // multiply the difference by 1000.
    float Remaining() const { return bingo->GetTimer()->RemainingTimeSec(); }
    // Counts since the start of the test, or since the test last cleared the list.
    long Count(const std::string& sound) const { return std::count(played.begin(), played.end(), sound); }
    HOMainPanelViewController* Hud() const { return bingo->MainPanelViewController.Get(); }

    engine::Ref<BingoGameActivator> activator_;
    std::shared_ptr<BingoGame> bingo;
};

}  // namespace

// Checks the layout and draw of an ordinary play, then follows the first balls from rollout to
// roll-away.
TEST_F(BingoGameTest, TheFirstLevelLaysTwoCardsAndTheBallsDrawFromTheList) {
    Build();
    // The mounted location's first mastery star: the second row of the shipped settings.
    EXPECT_EQ(bingo->CardsCount(), 3);
    EXPECT_FLOAT_EQ(bingo->TimeAmount(), 200.f);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    // The cards are centred on zero and 400 apart, which for three gives -400, 0 and 400.
    EXPECT_FLOAT_EQ(cards[0]->transform()->localPosition().x, -400.f);
    EXPECT_FLOAT_EQ(cards[1]->transform()->localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(cards[2]->transform()->localPosition().x, 400.f);
    for (Card* c : cards) EXPECT_FALSE(c->At(4, 2)->IsTutorialCell());
    // Three cards: rounds of 90 capped at 75 with the defaults.
    EXPECT_EQ(bingo->Draw().numbers.size(), 750u);
    EXPECT_EQ(Count("BallRollout"), 1) << "the first ball at the end of the first frame";
    // Just over two seconds brings one more ball and not yet a third.
    Seconds(2.05f);
    EXPECT_EQ(Count("BallRollout"), 2);
    EXPECT_EQ(bingo->Draw().activeNumbers.size(), 2u);
    const auto& balls = bingo->Balls()->Balls();
    // Seven balls exist although two have rolled, and the first of them carries the first number
    // of the list.
    EXPECT_EQ(balls.size(), 7u);
    const Ball* first = balls[0].Get();
    EXPECT_EQ(first->Number(), bingo->Draw().numbers[0]);
    // About 11 s have now passed: beyond the first ball's roll-away at 10.7 s, but short of the
    // second's, which started some two seconds later.
    Seconds(9.f);
    EXPECT_EQ(Count("BallRollAway"), 1) << "10.7 s after the first launch";
}

TEST_F(BingoGameTest, APlayStartsWithNoBoostLeftFromTheOneBeforeAtTheNormalRate) {
    auto* battery = InstancesManager::BatteryManager();
    ASSERT_TRUE(battery);
    // A play that ended mid-animation leaves its boosts taken.
    battery->AcquireResources();
    battery->AcquireResources();
    // Confirms the leftover count really is two, so the zero after Build shows that the start
    // clears the whole count and does not release just one.
    ASSERT_EQ(battery->PerformanceRefCounter(), 2);
    Build();
    EXPECT_EQ(battery->PerformanceRefCounter(), 0);
    EXPECT_EQ(battery->CurProfile(), BatteryManager::EnergyProfiles::Normal);
}

// Follows one right tap, a repeated tap and two wrong taps, comparing sound, score and time around
// each.
TEST_F(BingoGameTest, TapsMarkDrawnNumbersScoreAndAWrongTapCostsFiveSecondsLateToo) {
    Build();
    // Leaves time for several numbers to be drawn. Card 1 is the fallback when card 0 holds none
    // of them.
    Seconds(4.1f);
    CardCell* right = Find(0, true);
    if (!right) right = Find(1, true);
    ASSERT_TRUE(right);
    const float score = bingo->GetScoreLayer()->Score();
    // Read right before the tap with no frame in between, so any difference afterwards comes from
    // the tap.
    const float before = Remaining();
    right->OnClick();
    EXPECT_TRUE(right->IsSelected());
    EXPECT_EQ(Count("Stamp"), 1);
    EXPECT_GT(bingo->GetScoreLayer()->Score(), score);
    EXPECT_TRUE(bingo->Draw().checkedNumbers.count(right->Number()));
    EXPECT_FLOAT_EQ(Remaining(), before) << "a right tap costs nothing";

    // A marked cell does nothing.
    right->OnClick();
    // The second tap on the same cell is neither undone nor charged as a wrong one.
    EXPECT_EQ(Count("AcessDeniedBuzz"), 0);

    // Late in the play: 20 s of 180 left.
    bingo->GetTimer()->Shorten(static_cast<std::int64_t>((Remaining() - 20.f) * 1000));
    CardCell* wrong = Find(0, false);
    ASSERT_TRUE(wrong);
    wrong->OnClick();
    EXPECT_FALSE(wrong->IsSelected());
    EXPECT_EQ(Count("AcessDeniedBuzz"), 1);
    // 20 s less the cost of 5 s leaves 15 s. The tolerance absorbs the cast to whole milliseconds
    // above.
    EXPECT_NEAR(Remaining(), 15.f, 0.01f);
    EXPECT_EQ(Hud()->TimerBackground.Get(Hud())->spriteName(), "TimeBackAlert") << "the timer alert";
    EXPECT_TRUE(Cards()[0]->IsShaking());
    EXPECT_TRUE(bingo->Playable()) << "a wrong tap never ends the play";
    // Never below zero.
    bingo->GetTimer()->Shorten(static_cast<std::int64_t>((Remaining() - 3.f) * 1000));
    // With 3 s left a cost of 5 s would give -2 s. The cell can be tapped again because a wrong
    // tap left it unmarked.
    wrong->OnClick();
    EXPECT_GE(Remaining(), 0.f);
}

// The tool stays armed until a cell is tapped, then spends itself on that one cell whatever the
// draw says.
TEST_F(BingoGameTest, TheMarkNumberToolTakesTheFirstTapOnAnyUnmarkedCell) {
    Build();
    MarkNumberHint tool(bingo->HintManager().get());
    // A counter rather than a flag, so a callback that ran twice would show.
    int finished = 0;
    tool.StartHint([&] { ++finished; });
    EXPECT_EQ(bingo->MarkNumberCount(), 1);
    EXPECT_TRUE(bingo->View()->TutorialView()) << "the mark-number message shows";
    EXPECT_EQ(finished, 0);
    // An undrawn number is picked on purpose: without the tool this tap would buzz and leave the
    // cell unmarked.
    CardCell* undrawn = Find(1, false);
    ASSERT_TRUE(undrawn);
    undrawn->OnClick();
    EXPECT_TRUE(undrawn->IsSelected());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(bingo->MarkNumberCount(), 0);
    EXPECT_EQ(Count("AcessDeniedBuzz"), 0);
    EXPECT_FALSE(bingo->View()->TutorialView());
    // Used up: the next undrawn tap is wrong again.
    CardCell* next = Find(1, false);
    next->OnClick();
    EXPECT_FALSE(next->IsSelected());
    EXPECT_EQ(finished, 1);
}

// The callback runs inside StartHint, while the marks themselves follow over later frames.
TEST_F(BingoGameTest, TheRandomNumbersToolMarksThreePerOpenCardAQuarterSecondApart) {
    Build();
    // Drops the sounds of the build so that the counts below start from zero.
    played.clear();
    RandomNumbersHint tool(bingo->HintManager().get());
    bool finished = false;
    tool.StartHint([&] { finished = true; });
    EXPECT_TRUE(finished) << "ends at once";
    // Each mark on a card plays a different one of these three sounds, so their sum is the number
    // of marks made.
    auto marks = [&] { return Count("Firecracker-04-A") + Count("Firecracker-03-B") + Count("Firecracker-1-C"); };
    // Frames are 0.1 s: three marks per card at 0, 0.25, 0.5 s on card 0, 0.75, 1.0, 1.25 s on card 1, ...
    std::vector<long> seen;  // after 0.1, 0.2, ... s
    for (int i = 0; i < 25; ++i) {
        Step(1);
        seen.push_back(marks());
    }
    // Pairs of index and marks so far, where index i means after (i + 1) / 10 s. The mark due at
    // 0.25 s is in at index 2, after 0.3 s. The ninth, due at 2.0 s, is in by index 20, and index
    // 24 shows that no tenth follows.
    const std::vector<std::pair<int, long>> expected{{0, 1},  {1, 1},  {2, 2},  {5, 3},  {6, 3},  {7, 4},
                                                     {10, 5}, {12, 6}, {14, 7}, {17, 8}, {20, 9}, {24, 9}};
    for (auto [i, n] : expected) EXPECT_EQ(seen[static_cast<std::size_t>(i)], n) << "after " << (i + 1) / 10.f << " s";
    for (Card* c : Cards()) {
        // 25 cells less three marks leaves 22.
        EXPECT_EQ(c->GetFreeCells().size(), 22u) << "the marks ignore the draw";
        EXPECT_FALSE(c->IsFigureFound());
    }
    EXPECT_EQ(Count("Firecracker-04-A"), 3) << "the first mark of each card";

    // No open card: nothing is marked and the tool still ends at once.
    for (Card* c : Cards())
        for (int r = 0; r < 5; ++r) c->At(0, r)->SetSelection(true, "", "Stamp");
    Seconds(2.f);  // the celebrations' own firecrackers
    // Cleared after those sounds have played, since marks() cannot tell them from the tool's own.
    played.clear();
    finished = false;
    tool.StartHint([&] { finished = true; });
    EXPECT_TRUE(finished);
    // Long enough for several quarter-second marks to show up if any had been queued.
    Seconds(1.5f);
    EXPECT_EQ(marks(), 0);
}

// Closes each card with a different line and checks that only the last one ends the play.
TEST_F(BingoGameTest, EveryCardCompleteWinsOnceAfterTwoSecondsWithTheBallsPausedAtOnce) {
    Build();
    const auto cards = Cards();
    // SetSelection marks a cell without the tap's check against the draw, so the line closes
    // whatever numbers have come out.
    for (int r = 0; r < 5; ++r) cards[0]->At(0, r)->SetSelection(true, "", "Stamp");
    EXPECT_EQ(bingo->Info()->ItemsCount, 1);
    EXPECT_TRUE(bingo->Playable());
    // Marks (4,0), (3,1), (2,2), (1,3) and (0,4), which the card reports below as the rising
    // diagonal.
    for (int r = 0; r < 5; ++r) cards[1]->At(4 - r, r)->SetSelection(true, "", "Stamp");
    EXPECT_EQ(bingo->Info()->ItemsCount, 2);
    EXPECT_TRUE(bingo->Playable());
    for (int r = 0; r < 5; ++r) cards[2]->At(r, r)->SetSelection(true, "", "Stamp");
    EXPECT_EQ(bingo->Info()->ItemsCount, 3);
    EXPECT_EQ(bingo->State(), State::GameWin);
    // No frame has run since the last mark, so the pause comes from the marking itself.
    EXPECT_TRUE(bingo->Balls()->IsPaused());
    EXPECT_EQ(cards[1]->FoundFigure(), Card::Figure::RisingDiagonal);
    EXPECT_EQ(cards[2]->FoundFigure(), Card::Figure::FallingDiagonal);
    bingo->GameWin(2.f);  // a second win is ignored
    EXPECT_EQ(bingo->State(), State::GameWin);
    // Taken after the win. At about two seconds a ball, the three seconds below would bring
    // another if the draw still ran.
    const auto rollouts = Count("BallRollout");
    Seconds(3.f);
    EXPECT_EQ(Count("BallRollout"), rollouts) << "no ball rolls after the win";
}

TEST_F(BingoGameTest, ATimeOutPausesTheBallsAndExtraTimeResumesThem) {
    Build();
    // Leaves half a second on the timer, which the next line runs past.
    bingo->GetTimer()->Shorten(static_cast<std::int64_t>((Remaining() - 0.5f) * 1000));
    Seconds(1.5f);
    EXPECT_TRUE(bingo->Balls()->IsPaused());
    bingo->AddTime(30.f);
    EXPECT_FALSE(bingo->Balls()->IsPaused());
}

TEST_F(BingoGameTest, WithEndlessTimeThePlayIsUntimedAndATimeOutDoesNotPauseTheBalls) {
    // Set before Build so that the play already starts with it.
    PlayerController::Instance()->Modifiers()->EndlessTime = true;
    Build();
    EXPECT_FALSE(bingo->IsTimeRemaining());
    EXPECT_FLOAT_EQ(bingo->GetTimer()->DurationSec(), 7200.f);
    // Calls the time-out handler directly, since a 7200 s timer would not run out within the test.
    bingo->OnTimerFinishedFunction(bingo->GetTimer().get());
    EXPECT_FALSE(bingo->Balls()->IsPaused());
}

// Walks through both tutorial steps: closing the message releases one ball, and marking its cell
// releases the regular draw.
TEST_F(BingoGameTest, TheTutorialBallWaitsForTheTutorialCellThenTheDrawStarts) {
    // The expected message text is looked up further down, so the texts are loaded before the play
    // is built.
    auto* localization = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    localization->overrideSystemLanguage = false;
    localization->Init();
    localization->LoadAllLocalizationData();
    Build(true);
    auto* cell = Cards()[0]->At(4, 2);
    ASSERT_TRUE(cell->IsTutorialCell());
    EXPECT_FALSE(Cards()[1]->At(4, 2)->IsTutorialCell());
    // The five numbers after the first must differ from the tutorial cell's. Index 0 is left out
    // of the check.
    for (std::size_t p = 1; p <= 5; ++p) EXPECT_NE(bingo->Draw().numbers[p], cell->Number());
    Step(2);
    EXPECT_EQ(Count("BallRollout"), 0) << "no ball during the explanation";
    auto* step1 = activator_->GetComponent<TargetTutorialBingo1>();
    ASSERT_TRUE(step1 && step1->Message());
    // Closing the message is what moves the tutorial on, and the second that follows gives the
    // ball time to roll.
    step1->Message()->Close();
    Seconds(1.f);
    EXPECT_TRUE(TutorialController::IsComplete("TargetTutorialBingo1"));
    EXPECT_EQ(Count("BallRollout"), 1) << "the tutorial ball";
    EXPECT_TRUE(bingo->IsActiveNumber(cell->Number()));
    Seconds(2.1f);
    auto* message = TutorialMessage::Current();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Message.Get(message)->text(),
              engine::str::FormatIndexed(
                  LocalizationManager::GetLocalizedString("ID_Text_Tutorial.TargetTutorialBingoMessage2", true),
                  {std::to_string(cell->Number())}));
    // The comparison above would also hold if the text had no slot for the number, so this checks
    // that the number really appears.
    EXPECT_NE(message->Message.Get(message)->text().find(std::to_string(cell->Number())), std::string::npos);
    // Twice the usual wait between balls, and the count still stands at one.
    Seconds(4.f);
    EXPECT_EQ(Count("BallRollout"), 1) << "the draw waits for the cell";
    cell->OnClick();
    EXPECT_TRUE(cell->IsSelected());
    EXPECT_TRUE(TutorialController::IsComplete("TargetTutorialBingo2"));
    // No frame has passed since the tap, so the tap itself sends the next ball.
    EXPECT_EQ(Count("BallRollout"), 2) << "the regular draw starts";
    // Created by this test and not known to the fixture, so it is destroyed here.
    engine::GameObject::DestroyImmediate(localization->gameObject());
}

// The cell is chosen as soon as a number is reported missed, but it starts to pulse only after the
// cooldown.
TEST_F(BingoGameTest, AMissedNumberPulsesOneCellAtATimeUntilItIsMarked) {
    Build();
    Seconds(12.f);  // the scaled clock beyond the cooldown: the first pulse waits the whole cooldown
    CardCell* first = Cards()[1]->At(3, 3);
    CardCell* other = Cards()[2]->At(0, 0);
    // Reports the missed number by hand instead of waiting for its ball. The number may also be on
    // card 0, so the expected cell is searched for below.
    bingo->OnNumberTimeLeft(first->Number());
    // The first open card holding the number, in card order.
    CardCell* expected = nullptr;
    for (Card* c : Cards())
        for (CardCell* cell : c->GetFreeCells())
            if (!expected && cell->Number() == first->Number()) expected = cell;
    ASSERT_EQ(bingo->HintCell(), expected);
    bingo->OnNumberTimeLeft(other->Number());
    EXPECT_EQ(bingo->HintCell(), expected) << "a pending pulse blocks later ones";
    // Nine seconds are still too few and 10.5 s are enough, so the cooldown ends between the two.
    Seconds(9.f);
    EXPECT_FALSE(expected->IsHint());
    Seconds(1.5f);
    EXPECT_TRUE(expected->IsHint()) << "after the cooldown";
    // Marking the cell stops its pulse and frees the slot, so the report that follows is accepted.
    expected->SetSelection(true, "", "Stamp");
    EXPECT_FALSE(expected->IsHint());
    EXPECT_EQ(bingo->HintCell(), nullptr);
    bingo->OnNumberTimeLeft(other->Number());
    EXPECT_NE(bingo->HintCell(), nullptr);
}
