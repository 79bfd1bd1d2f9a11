/*
 * Plays the words mini-game through raised taps, drags and touches, and checks what the rows,
 * tiles, dictionary, hint tools and score do. In the fixture cases Build makes the game from its
 * activator, Ready also lets the tiles finish growing in, and Row appends a row with a known word
 * and replaces the dictionary, so tile orders can be worked out by hand. Animations and the idle
 * count move on through Seconds, which is why checks of a final state follow a wait longer than
 * the animation. Three plain TEST cases need no world: level settings, slot rounding and scoring.
 */
#include <gtest/gtest.h>

#include "WordsTestSupport.h"
#include "minigames/words/RowLogic.h"
#include "minigames/words/WordsGameController.h"
#include "minigames/words/WordsGameInfo.h"
#include "minigames/words/WordsGameScoreLayer.h"
#include "minigames/words/WordsGameSettings.h"
#include "minigames/words/WordsTools.h"
#include "scene/InputManager.h"
#include "tutorial/TutorialController.h"
#include "tutorial/minigames/TargetTutorialWordsGame.h"

using namespace wordstest;
using LState = Letter::StateType;
using WState = Word::StateType;
using MiniGames::Word::CompleteWordHint;
using MiniGames::Word::TwoLettersHint;
using MiniGames::Word::WordsGameSettings;

namespace {

class WordsGameTest : public WordsWorld {};

}  // namespace

TEST_F(WordsGameTest, RowsStandInPlaceHidingTheirWordsAndLeaveTheDictionary) {
    Ready();
    const auto rows = words->Words();
    ASSERT_EQ(rows.size(), 3u);  // 0 stars: the first level row (3 words of 3 to 4 letters)
    const float heights[] = {100.f, 0.f, -100.f};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* row = rows[i];
        const int n = static_cast<int>(row->word().size());
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 4);
        // Half of the 76 slot width per letter, so a row of 3 starts at -114 and a row of 4 at
        // -152.
        EXPECT_FLOAT_EQ(row->WordStartX(), -38.f * static_cast<float>(n));
        EXPECT_FLOAT_EQ(row->transform()->localPosition().y, heights[i]);
        // A drawn row must not be solved already, so its tiles have to spell something other than
        // the hidden word.
        EXPECT_NE(row->GetCurrentWord(), row->word());
        EXPECT_FALSE(words->Dictionary()->Contains(row->word()));
        EXPECT_EQ(row->name(), "Word" + std::to_string(i));
        for (auto* l : row->Letters()) {
            EXPECT_EQ(l->state(), LState::Idle);
            EXPECT_FLOAT_EQ(l->transform()->localPosition().x, 76.f * static_cast<float>(l->index()));
        }
    }
}

TEST(WordsSettings, LevelRowByStarsClamped) {
    WordsGameSettings s;
    EXPECT_EQ(s.LevelFor(2).WordsCount, 3);  // no rows: the defaults
    EXPECT_EQ(s.LevelFor(2).MaxLetters, 4);
    s.Settings = {{3, 3, 4}, {4, 4, 5}};
    // Stars index the level rows and are held to the ends. With two rows, 5 stars give the last
    // row (4 words) and -1 gives the first (3 words).
    const std::vector<std::pair<int, int>> cases{{0, 3}, {1, 4}, {5, 4}, {-1, 3}};
    for (const auto& [stars, count] : cases) EXPECT_EQ(s.LevelFor(stars).WordsCount, count) << stars;
}

TEST_F(WordsGameTest, AnotherDictionaryWordSolvesTheRowButAnotherRowsWordDoesNot) {
    Ready();
    // The dictionary now holds STAR alone, so the row has its hidden word RATS and one other
    // accepted answer.
    auto* row = Row(u"RATS", "STAR");
    const int solvedBefore = words->WordsCompleted();
    // A R S T -> swap slots 2 and 3 -> A R T S: the hidden word of another row, not in the dictionary.
    Arrange(row, {1, 0, 3, 2});
    ASSERT_EQ(row->GetCurrentWord(), u"ARST");
    Tap(row->LetterAt(2));
    Tap(row->LetterAt(3));
    // Long enough for the swap to end; the row's word and state are read only after that.
    Seconds(0.7f);
    EXPECT_EQ(row->GetCurrentWord(), u"ARTS");
    EXPECT_EQ(row->State(), WState::Idle);
    // T S A R -> swap slots 0 and 1 -> S T A R.
    Arrange(row, {3, 2, 0, 1});
    ASSERT_EQ(row->GetCurrentWord(), u"TSAR");
    Tap(row->LetterAt(0));
    Tap(row->LetterAt(1));
    Seconds(0.7f);
    EXPECT_EQ(row->GetCurrentWord(), u"STAR");
    EXPECT_EQ(row->State(), WState::Completed);
    EXPECT_EQ(words->WordsCompleted(), solvedBefore + 1);
    // Each swap plays its sound whether or not it solves the row, while the found sound belongs to
    // the second one alone.
    EXPECT_EQ(Count("SwapLetters"), 2);
    EXPECT_EQ(Count("WordFinded"), 1);
    for (auto* l : row->Letters()) EXPECT_EQ(l->state(), LState::Completed);
}

TEST_F(WordsGameTest, TapsOnBusyTilesRaiseNothingAndATileTappedTwiceIsUnpicked) {
    Build();
    auto* row = words->Words().front();
    // Still growing in.
    int clicks = 0;
    row->OnClick.Add([&](int) { ++clicks; });
    // Tap raises the tile's events directly, so the refusal has to come from the tile's own state
    // and not from input handling.
    Tap(row->Tile(0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(row->State(), WState::Idle);
    Seconds(1.6f);

    auto* first = row->Tile(0);
    Tap(first);
    EXPECT_EQ(row->State(), WState::Select);
    EXPECT_TRUE(first->IsWordSelection());
    // A second tap on the picked tile puts it back. Counting it as the second pick would swap the
    // tile with itself.
    Tap(first);
    EXPECT_EQ(row->State(), WState::Idle);
    EXPECT_FALSE(first->IsWordSelection());
    EXPECT_EQ(Count("SwapLetters"), 0);

    // Swapping: neither tile takes a tap until the swap has ended.
    Tap(row->Tile(0));
    Tap(row->Tile(1));
    EXPECT_EQ(row->Tile(0)->state(), LState::Swap);
    // Taken after both picks, so the comparison below covers just the tap made in mid-swap.
    const int before = clicks;
    Tap(row->Tile(0));
    EXPECT_EQ(clicks, before);
    Seconds(0.7f);
    EXPECT_NE(row->Tile(0)->state(), LState::Swap);
}

TEST_F(WordsGameTest, TapsWhileAToolRunsAreIgnored) {
    Ready();
    auto* row = words->Words().front();
    words->HintManager()->StartHint(TwoLettersHint::Path);
    ASSERT_TRUE(words->HintManager()->IsProcess());
    int clicks = 0;
    row->OnClick.Add([&](int) { ++clicks; });
    // Only idle tiles are tapped. Tiles the tool is moving would refuse by their own state, which
    // would not show that the running tool blocks the others.
    for (auto* l : row->Letters())
        if (l->state() == LState::Idle) Tap(l);
    EXPECT_EQ(clicks, 0);
    // The two waits bracket the tool's length: still running at 0.4 s, over by 0.6 s.
    Seconds(0.4f);
    EXPECT_TRUE(words->HintManager()->IsProcess());
    Seconds(0.2f);
    EXPECT_FALSE(words->HintManager()->IsProcess());
}

TEST(WordsLetter, SlotChangesWhenTheCentrePassesHalfASlot) {
    // The slot is x / 76 rounded to the nearest, with exact halves going to the even slot: 38 is
    // 0.5 and gives 0, 114 is 1.5 and gives 2, 190 is 2.5 and gives 2, 266 is 3.5 and gives 4. The
    // -10 case rounds to 0.
    const std::vector<std::pair<float, int>> cases{{0.f, 0},   {37.f, 0},  {38.f, 0},  {39.f, 1},  {114.f, 2},
                                                   {113.f, 1}, {190.f, 2}, {191.f, 3}, {266.f, 4}, {-10.f, 0}};
    for (const auto& [x, slot] : cases) EXPECT_EQ(Letter::SlotAt(x, 76.f), slot) << x;
}

TEST_F(WordsGameTest, DragFromSlotThreeToOneMovesTheTilesBetween) {
    Ready();
    auto* row = Row(u"PLANT", "");
    Arrange(row, {1, 0, 2, 4, 3});  // L P A T N
    Seconds(0.1f);
    // Tiles are fetched before the drag because LetterAt goes by the current slot, which the drag
    // changes.
    auto* dragged = row->LetterAt(3);
    auto* at1 = row->LetterAt(1);
    auto* at2 = row->LetterAt(2);
    std::vector<std::tuple<int, int, int>> changes;
    dragged->OnDragIndexChanged.Add([&](int s, int from, int to) { changes.emplace_back(s, from, to); });
    // T passes slot 2 (x 152) and then slot 1 (x 76), one index change each. A moves from 2 to 3,
    // then P from 1 to 2, so LPATN becomes LTPAN.
    Drag(dragged, {76.f * 2.f, 76.f * 1.f});
    EXPECT_EQ(changes.size(), 2u);
    Seconds(0.7f);
    EXPECT_EQ(dragged->index(), 1);
    EXPECT_EQ(at1->index(), 2);
    EXPECT_EQ(at2->index(), 3);
    EXPECT_EQ(row->GetCurrentWord(), u"LTPAN");
    for (auto* l : row->Letters()) {
        EXPECT_EQ(l->state(), LState::Idle);
        // The index alone is not enough: the tiles must also have come to rest on their slots,
        // hence the small tolerance after the animation.
        EXPECT_NEAR(l->transform()->localPosition().x, 76.f * static_cast<float>(l->index()), 0.01f);
    }
    EXPECT_EQ(row->State(), WState::Idle);
    // One drop sound for the whole drag, not one for each slot passed.
    EXPECT_EQ(Count("DropToNewPlace"), 1);
}

TEST_F(WordsGameTest, DragInsideItsOwnSlotEndsThereWithoutAnIndexChange) {
    Ready();
    auto* row = Row(u"PLANT", "");
    Arrange(row, {1, 0, 2, 4, 3});
    Seconds(0.1f);
    auto* dragged = row->LetterAt(2);
    int changes = 0, finished = 0;
    dragged->OnDragIndexChanged.Add([&](int, int, int) { ++changes; });
    dragged->OnDragFinished.Add([&](int) { ++finished; });
    // Slot 2 reaches from 114 to 190, so both 182 and 122 still round to it. The release then has
    // to bring the tile back to 152.
    Drag(dragged, {76.f * 2.f + 30.f, 76.f * 2.f - 30.f});
    Seconds(0.5f);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dragged->index(), 2);
    EXPECT_NEAR(dragged->transform()->localPosition().x, 152.f, 0.01f);
}

TEST_F(WordsGameTest, IdleHintGlowsAfterItsSecondsAndGoesWithTheNextTouch) {
    Ready();
    // Ready spent 1.6 s of the 8.
    Seconds(6.2f);
    // 1.6 + 6.2 = 7.8 s, just short of the limit. The next 0.3 s makes 8.1 s and brings the hint.
    EXPECT_FALSE(words->IsHintShown());
    EXPECT_GT(words->IdleTime(), 7.5f);
    Seconds(0.3f);
    ASSERT_TRUE(words->IsHintShown());
    auto* row = words->HintWord();
    ASSERT_TRUE(row);
    int glowing = 0;
    // IsHinted adds 0 or 1 per tile; the hint marks a pair of letters.
    for (auto* l : row->Letters()) glowing += l->IsHinted();
    EXPECT_EQ(glowing, 2);

    // A touch anywhere counts, so it is raised with no target at all.
    InputManager::OnTouchStarted.Raise(0, engine::Vector2{}, nullptr);
    EXPECT_FALSE(words->IsHintShown());
    EXPECT_FLOAT_EQ(words->IdleTime(), 0.f);
    for (auto* l : row->Letters()) EXPECT_FALSE(l->IsHinted());

    // The count stands still at time scale 0.
    engine::Time::SetTimeScale(0.f);
    // Longer than the 8 s limit, so a count that ignored the time scale would show the hint here.
    Seconds(10.f);
    EXPECT_FLOAT_EQ(words->IdleTime(), 0.f);
    EXPECT_FALSE(words->IsHintShown());
    engine::Time::SetTimeScale(1.f);
    // A tap on a row restarts it.
    Seconds(5.f);
    // Tap does not raise OnTouchStarted, so this reset has to come by way of the row.
    Tap(words->Words().front()->Tile(0));
    EXPECT_FLOAT_EQ(words->IdleTime(), 0.f);
}

TEST_F(WordsGameTest, ToolsWorkOnUnsolvedRowsAndDoNothingOnceAllAreSolved) {
    Ready();
    int wrongBefore = 0;
    // Wrong letters are summed over all rows because the tool chooses its own row.
    for (auto* r : words->Words()) wrongBefore += static_cast<int>(r->GetWrongLetters().size());
    words->HintManager()->StartHint(TwoLettersHint::Path);
    Seconds(0.7f);
    int wrongAfter = 0;
    for (auto* r : words->Words()) wrongAfter += static_cast<int>(r->GetWrongLetters().size());
    EXPECT_LT(wrongAfter, wrongBefore);

    const int solved = words->WordsCompleted();
    words->HintManager()->StartHint(CompleteWordHint::Path);
    // Unlike the two-letter tool this one is over within the call, so the solved count can be
    // checked without a wait.
    EXPECT_FALSE(words->HintManager()->IsProcess());
    EXPECT_EQ(words->WordsCompleted(), solved + 1);
    for (auto* r : words->Words())
        if (r->State() != WState::Completed) r->CompleteWordHint();
    EXPECT_EQ(words->State(), MiniGame::MiniGameState::GameWin);
    // The lambda is called on the spot, so snapshot is the list of words as they stand now and not
    // a function.
    const auto snapshot = [&] {
        std::vector<std::u16string> out;
        for (auto* r : words->Words()) out.push_back(r->GetCurrentWord());
        return out;
    }();
    // Called on the game itself, past the hint manager. With no unsolved row left neither call may
    // move a tile or push the count beyond 3.
    words->SwapTwoLettersHint();
    words->CompleteWord();
    std::vector<std::u16string> after;
    for (auto* r : words->Words()) after.push_back(r->GetCurrentWord());
    EXPECT_EQ(after, snapshot);
    EXPECT_EQ(words->WordsCompleted(), 3);
}

TEST_F(WordsGameTest, LastRowSendsTheTilesOutAndWinsAfterTheLongestHide) {
    Ready();
    const auto rows = words->Words();
    // Leaves the last row open; solving all but one must not end the game.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) rows[i]->CompleteWordHint();
    EXPECT_EQ(words->State(), MiniGame::MiniGameState::Active);
    rows.back()->CompleteWordHint();
    // The win state is set within the call that solves the last row, with no time passing.
    EXPECT_EQ(words->State(), MiniGame::MiniGameState::GameWin);
    EXPECT_EQ(words->Info()->ItemsCount, 3);
    // Complete tiles keep their state through the hide animation.
    for (auto* r : rows)
        for (auto* l : r->Letters()) EXPECT_EQ(l->state(), LState::Completed);
}

TEST(WordsScore, SolvedWordsScorePerLetterTimesTheMultiplier) {
    engine::Event<const std::u16string&> completed;
    auto owner = std::make_shared<const int>(0);
    MiniGames::Word::WordsGameScoreLayer layer(10, 2.f, completed, owner);
    float expected = 0.f;
    for (const std::u16string word : {u"CAT", u"STAR", u"RATS"}) {
        // Bonus is read before the event is raised, since the raise may change the multiplier for
        // the next word.
        expected += 10.f * static_cast<float>(word.size()) * static_cast<float>(layer.Bonus());
        completed.Raise(word);
        EXPECT_FLOAT_EQ(layer.Score(), expected);
    }
    // At a steady multiplier of 1 the 3 + 4 + 4 letters would give exactly 110.
    EXPECT_GT(expected, 110.f);  // the multiplier rose after the first word
}

TEST_F(WordsGameTest, TutorialStepCompletesItsStageOnlyInsideAWordsPlay) {
    // Outside a words play the step leaves its stage open.
    auto* stray = engine::GameObject::Create("Stray");
    stray->AddComponent<TargetTutorialWordsGame>();
    Step(1);
    EXPECT_FALSE(TutorialController::IsComplete("TargetTutorialWordsGame"));
    // Gone before Build, so the completion checked below can only come from the step on the play's
    // panel.
    engine::GameObject::DestroyImmediate(stray);

    // Inside one (the step on the play's panel) it completes the stage at its start.
    Build();
    Step(1);
    EXPECT_TRUE(TutorialController::IsComplete("TargetTutorialWordsGame"));
}
