// The falling-letters panel over a real play with the shipped template: which slots may lose a letter, the
// rhythm of the falls (2 s after the show, one at a time, 2 s after each end), the dash and its fade, the
// holder's start, the end of a fall whose word is replaced, the word layout, and the first-use message's
// hold on the timer. Frames are a tenth of a second, so times land on whole frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOGameActivator.h"
#include "ho/HOGameSupport.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho_ui/panels/HOTextCrazyLetterPanelViewController.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"

namespace {

using GUIModifier = SceneAndGUIModifier::GUIModifier;
using Panel = HOTextCrazyLetterPanelViewController;
// Two seconds are 20 frames, so a tolerance of half a frame below means that the fall must come on
// exactly the expected frame.
constexpr float kFrame = 0.1f;

// The pair given to Candidate is the full length of the word and the number of letters still
// shown.
TEST(HOTextCrazyLetterRulesTest, ASlotLosesLettersWhileMoreThanTwoAndAQuarterShow) {
    struct Case {
        int length, least;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 2}, Case{11, 2}, Case{12, 3}, Case{20, 5}}) {
        // Takes letters away until the rule refuses. With 12 characters it stops at 3, a quarter
        // of the length; with 11 it goes on to 2, the lower limit. Words of one or two characters
        // lose nothing.
        int shown = c.length;
        while (Panel::Candidate({c.length, shown})) --shown;
        EXPECT_EQ(shown, c.least) << c.length << " characters";
    }
    EXPECT_FALSE(Panel::Candidate({0, 0})) << "an emptied slot";
}

TEST(HOTextCrazyLetterRulesTest, AWrappedNameTakesAboutHalfItsLettersPerRow) {
    struct Case {
        int length, breakAt, columns;
    };
    // A break at 8 in 12 characters gives 9 columns, the first row with the character at the
    // break; a break at 3 gives 8, which is what remains after it (12 - 3 - 1). The value fits the
    // longer of the two rows. -1 means that the name does not wrap, and 0 columns sets no limit.
    for (const Case& c : {Case{12, 8, 9}, Case{12, 3, 8}, Case{7, -1, 0}, Case{10, 5, 6}})
        EXPECT_EQ(Panel::Columns(c.length, c.breakAt), c.columns) << c.length << " broken at " << c.breakAt;
}

// Plays with the falling-letters panel, timed in whole frames. The tests read the panel's own
// state (inAnim, Comparison, lastReplacedLetter) to tell when a fall begins and ends.
class HOTextCrazyLetterPanelTest : public qmtest::HOGameWorld {
protected:
    // A play of eight objects with four listed, as the activator builds it; the message is left out unless
    // the cap is above the player's level.
    void Build(int cap = 0) {
        // Set before the game is created, since the panel decides on its message while the play
        // starts.
        settings->CrazyLettersModeMaxLevelInfo = cap;
        UniversalController::Instance()->SetHOSceneAndGUIModifier(
            std::make_shared<SceneAndGUIModifier>(GUIModifier::TextCrazyLetterMode));
        hoa = qmtest::MakeScene("Harbour", qmtest::GridObjects(8));
        ASSERT_NE(hoa, nullptr);
        hoa->CreateGame(UniversalController::Instance()->HOSceneAndGUIModifier());
        game = hoa->HOGameShared();
        panel = dynamic_cast<Panel*>(game->HOPanelViewController.Get());
        ASSERT_NE(panel, nullptr);
        // Steps of a hundredth of a second, so that the wait overshoots the start by very little
        // and the 2 s to the first fall can still be measured in whole frames.
        for (int i = 0; i < 120 && !game->Initialized(); ++i) Frames(1, kFrame / 10);
        ASSERT_TRUE(game->Initialized());
    }
    // Runs frames until a letter falls; the seconds that took, or -1 within `most` seconds.
    float UntilFall(float most = 6) {
        // The state is checked before a frame is run, so a fall already under way gives 0.
        for (int i = 0; i * kFrame <= most; ++i) {
            if (panel->inAnim) return static_cast<float>(i) * kFrame;
            Frames(1, kFrame);
        }
        return -1;
    }
    // The cells of a slot, and the text they spell.
    std::string Word(int slot) {
        std::string out;
        auto* table = panel->CrazyLetters[slot].Get();
        // Inactive cells are included; a cell whose dash is still hidden would otherwise be
        // missing from the word.
        for (auto* l : table->gameObject()->GetComponentsInChildren<engine::ui::UILabel>(true)) out += l->text();
        return out;
    }
    static TutorialMessageWindow* Message() {
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* m = dynamic_cast<TutorialMessageWindow*>(w); m && m->gameObject()->activeSelf()) return m;
        return nullptr;
    }
    // Null until Build has run.
    Panel* panel = nullptr;
};

TEST_F(HOTextCrazyLetterPanelTest, EveryListedNameIsATableOfOneCellPerCharacter) {
    Build();
    ASSERT_EQ(panel->CrazyLetters.size(), 4u);
    for (int slot = 0; slot < 4; ++slot) {
        const std::string name = panel->PanelLayer()->At(slot)->LocalizationName();
        EXPECT_EQ(Word(slot), name) << slot;
        // The pair holds the full length and the letters still shown; they are equal as long as
        // nothing has fallen.
        EXPECT_EQ(panel->Comparison[slot], std::make_pair(int(name.size()), int(name.size())));
        EXPECT_EQ(panel->ExistingLetters[slot].size(), name.size());
    }
}

TEST_F(HOTextCrazyLetterPanelTest, LettersFallOneAtATimeTwoSecondsAfterTheShowAndAfterEachEnd) {
    Build();
    EXPECT_NEAR(UntilFall(), 2.f, kFrame / 2) << "the first fall";
    // The slot whose word is losing the letter.
    const int slot = panel->parentNum;
    // The cell that the letter left. Its text is already the dash, but it stays switched off for
    // now.
    auto* cell = panel->lastReplacedLetter.Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), "-");
    EXPECT_FALSE(cell->gameObject()->activeSelf()) << "the dash is hidden while the letter falls";
    EXPECT_EQ(panel->Comparison[slot].second, panel->Comparison[slot].first - 1);
    // The falling copy starts at the cell's centre raised by 0.18 of its height.
    auto* holder = panel->FallingLetter.Get(panel);
    const auto b = engine::ui::uimath::CalculateRelativeWidgetBounds(cell->transform(), cell->transform(), true);
    // The start is worked out in the cell's own space and then turned into a world position,
    // because the falling copy hangs under another parent.
    const auto start = cell->transform()->TransformPoint({b.center.x, b.center.y + 0.18f * b.size().y, 0});
    EXPECT_NEAR(holder->transform()->position().x, start.x, 0.01f);
    EXPECT_NEAR(holder->transform()->position().y, start.y, 0.01f);
    auto* falling = panel->FallingLetterLabel.Get(panel);
    EXPECT_TRUE(falling->gameObject()->activeInHierarchy());
    // The cell's text is the dash by now, so its object name is the one place left to read the
    // lost character from.
    EXPECT_EQ(falling->text(), cell->gameObject()->name()) << "the cell is named after its character";
    const auto clip = panel->TemplateAnimation.Get(panel)->ClipLength(panel->fallClip);
    ASSERT_GT(clip, 0.f);
    // The clip's end event ends the fall; the next comes 2 s later.
    float ended = -1;
    // Runs up to half a second past the clip's length; if the fall never ends, the time stays at
    // -1 and the check below fails.
    for (int i = 1; i * kFrame <= clip + 0.5f; ++i) {
        Frames(1, kFrame);
        if (!panel->inAnim) {
            ended = static_cast<float>(i) * kFrame;
            break;
        }
    }
    EXPECT_NEAR(ended, clip, kFrame) << "the end event";
    EXPECT_FALSE(falling->gameObject()->activeInHierarchy());
    // The holder was moved to the cell for the fall and must be back under its former parent,
    // ready for the next one.
    EXPECT_EQ(holder->transform()->parent(), panel->oldParent.Get());
    EXPECT_TRUE(panel->EraseScheduled());
    // The dash shows 2 s after the fall began, fading in over 0.6 s.
    const float toDash = 2.f - ended;
    // Adding 0.5 rounds to the nearest frame before the cast cuts off the fraction. If the fall
    // ended after 1 s, the dash is due 1 s later: 10 frames, and 3 more bring the fade to its
    // middle.
    Frames(static_cast<int>(toDash / kFrame + 0.5f) + 3, kFrame);
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    EXPECT_NEAR(cell->alpha(), 0.5f, 0.1f) << "0.3 s into the 0.6 s fade";
    const float next = UntilFall();
    // All the time since the end is added up: the wait for the dash, the 3 frames of fade and the
    // wait for the fall. With an end after 1 s that is 1 + 0.3 + 0.7 = 2.
    EXPECT_NEAR(next + toDash + 3 * kFrame, 2.f, kFrame / 2) << "2 s after the end";
}

TEST_F(HOTextCrazyLetterPanelTest, ReplacingTheFallingWordEndsTheFallAtOnce) {
    Build();
    ASSERT_GE(UntilFall(), 0);
    const int slot = panel->parentNum;
    // The same object is put into the slot again; the word is rebuilt even though its name has not
    // changed.
    panel->PanelLayer()->OnChangeOneItem.Raise(slot, panel->PanelLayer()->At(slot));
    EXPECT_FALSE(panel->inAnim);
    EXPECT_FALSE(panel->FallingLetterLabel.Get(panel)->gameObject()->activeInHierarchy());
    EXPECT_EQ(panel->Comparison[slot].first, panel->Comparison[slot].second) << "the new word is whole";
    // The timer starts afresh from the forced end, so the next fall is a full 2 s away.
    EXPECT_NEAR(UntilFall(), 2.f, kFrame / 2);
    // The old word's dash is gone with it: putting it back finds nothing.
    Frames(30, kFrame);
}

TEST_F(HOTextCrazyLetterPanelTest, WithEveryWordAtItsLeastNoLetterFallsAgainEvenForNewNames) {
    Build();
    // Starts and ends the falls by hand, without waiting for clips or timers. A call that finds no
    // candidate leaves inAnim false and ends the loop; 200 is just a bound.
    for (int falls = 0; falls < 200; ++falls) {
        panel->EraseOneLetter();
        if (!panel->inAnim) break;
        panel->EndOfAnimation();
    }
    for (const auto& [slot, pair] : panel->Comparison) EXPECT_FALSE(Panel::Candidate(pair)) << slot;
    Frames(25, kFrame);  // the fall the last end scheduled finds no candidate
    EXPECT_FALSE(panel->inAnim);
    EXPECT_FALSE(panel->EraseScheduled()) << "no candidate: nothing scheduled";
    // A whole word is a candidate again, but a new word does not start the timer: falls are
    // scheduled by the end of the one before, and that chain has stopped.
    panel->HandleOnChangeOneText(0, panel->PanelLayer()->At(0));
    ASSERT_TRUE(Panel::Candidate(panel->Comparison[0])) << "a new name is whole";
    // Eight seconds is four times the usual pause, so a fall that was merely late would be seen.
    EXPECT_EQ(UntilFall(8), -1.f);
}

TEST_F(HOTextCrazyLetterPanelTest, SetAlphaFadesEveryLetterOfTheSlot) {
    Build();
    auto* object = panel->PanelLayer()->At(1);
    panel->SetAlpha(object, 0.3f, 0.2f);
    // The fade to 0.3 takes 0.2 s, so after three frames it is complete.
    Frames(3, kFrame);
    for (auto* l : panel->CrazyLetters[1]->gameObject()->GetComponentsInChildren<engine::ui::UILabel>(true))
        EXPECT_NEAR(l->alpha(), 0.3f, 0.01f) << l->text();
    for (auto* l : panel->CrazyLetters[0]->gameObject()->GetComponentsInChildren<engine::ui::UILabel>(true))
        EXPECT_FLOAT_EQ(l->alpha(), 1.f) << "other slots stay";
}

TEST_F(HOTextCrazyLetterPanelTest, ANameIsLaidOutWhereItsMeasureWrapsAndScaledToFitItsBox) {
    Build();
    auto* table = panel->CrazyLetters[0].Get();
    // A hidden measuring label does the wrapping; the table only takes over the place of the first
    // break.
    auto* measure = panel->fakeLabel.Get(panel);
    auto* box = panel->labelSize.Get(panel);
    for (const std::string text : {"Cup", "Watering can", "A very long name of many words", "Ww"}) {
        panel->CreateWord(0, table, text);
        const auto& lines = measure->processedLines();
        // The length of the first line is the break; a single line has none and gives -1.
        const int breakAt = lines.size() > 1 ? static_cast<int>(lines.front().size()) : -1;
        EXPECT_EQ(table->columns, Panel::Columns(static_cast<int>(text.size()), breakAt)) << text;
        EXPECT_EQ(panel->ExistingLetters[0].size(), text.size()) << text;
        // The bounds are taken relative to the table itself, so the scale it has just been given
        // does not enter into them.
        const auto size =
            engine::ui::uimath::CalculateRelativeWidgetBounds(table->transform(), table->transform()).size();
        const float w = static_cast<float>(box->width()), h = static_cast<float>(box->height());
        // Width is looked at first, and height matters only if the width fits. A word twice as
        // wide as the box gets 0.5 on both axes; one that fits keeps 1 and is never enlarged.
        const float expected = size.x > w ? w / size.x : (size.y > h ? h / size.y : 1.f);
        EXPECT_FLOAT_EQ(table->transform()->localScale().x, expected) << text;
        EXPECT_FLOAT_EQ(table->transform()->localScale().y, expected) << text;
    }
    // The loop above would also pass if no text ever wrapped or shrank, so the long name is
    // checked for both.
    panel->CreateWord(0, table, "A very long name of many words");
    EXPECT_GT(table->columns, 0) << "a long name wraps";
    EXPECT_LT(table->transform()->localScale().x, 1.f) << "and is scaled down to fit";
}

TEST_F(HOTextCrazyLetterPanelTest, TheMessageHoldsTheFallsUntilTwoSecondsAfterItCloses) {
    const int level = PlayerController::Instance()->PlayerInfo()->Level();
    // One above the player's level is the lowest cap at which the message shows.
    Build(level + 1);
    auto* message = Message();
    ASSERT_NE(message, nullptr);
    // Five seconds is well past the 2 s after which the first fall would otherwise come.
    EXPECT_EQ(UntilFall(5), -1.f) << "nothing falls while the message is open";
    message->Close();
    Frames(1, kFrame);
    // The wider tolerance of three frames leaves room for the time the window takes to close.
    EXPECT_NEAR(UntilFall(), 2.f, 3 * kFrame);
}

TEST_F(HOTextCrazyLetterPanelTest, AtTheCapTheFlagIsRecordedAndOneFallComesTwoSecondsAfterTheShow) {
    // With the cap equal to the level no message opens, so nothing holds the timer and the first
    // fall comes at its normal time.
    Build(PlayerController::Instance()->PlayerInfo()->Level());
    EXPECT_EQ(Message(), nullptr);
    const auto& flags = PlayerController::Instance()->PlayerInfo()->GUIModifierInfoWasShown;
    EXPECT_EQ(std::count(flags.begin(), flags.end(), static_cast<int>(GUIModifier::TextCrazyLetterMode)), 1);
    EXPECT_NEAR(UntilFall(), 2.f, kFrame / 2);
    Frames(1, kFrame);
    EXPECT_TRUE(panel->inAnim);
    EXPECT_FALSE(panel->EraseScheduled()) << "one fall at a time";
}

TEST_F(HOTextCrazyLetterPanelTest, AFallWhoseClipLacksItsEndEventEndsAfterTheClipAndAMissingClipAtOnce) {
    qmtest::QuietLog quiet;
    Build();
    auto* animator = panel->TemplateAnimation.Get(panel);
    // Without its events the clip still plays but no longer reports its end, so the panel has to
    // fall back on the clip's length.
    animator->clips.front().events.clear();
    const float clip = animator->ClipLength(panel->fallClip);
    ASSERT_GE(UntilFall(), 0);
    Frames(static_cast<int>(clip / kFrame + 0.5f) + 1, kFrame);
    EXPECT_FALSE(panel->inAnim) << "ended after the clip's length";
    EXPECT_TRUE(panel->EraseScheduled());
    // A name that no clip has. The fall scheduled by the last end will run into it.
    panel->fallClip = "None";
    const auto shown = [&] {
        int n = 0;
        for (const auto& [slot, pair] : panel->Comparison) n += pair.second;
        return n;
    };
    const int before = shown();
    // 2.1 s is enough for the scheduled fall and too short for the one after it, so exactly one
    // letter is lost.
    Frames(21, kFrame);
    EXPECT_EQ(shown(), before - 1) << "a letter fell";
    EXPECT_FALSE(panel->inAnim) << "and its fall ended at once";
    EXPECT_TRUE(panel->EraseScheduled()) << "the falls go on";
    EXPECT_EQ(log_.Count("the fall clip"), 1) << "logged once";
}

TEST_F(HOTextCrazyLetterPanelTest, ADashWhoseWordWasRebuiltIsNotPutBack) {
    Build();
    ASSERT_GE(UntilFall(), 0);
    const int slot = panel->parentNum;
    // Rebuilding the word destroys its old cells, among them the one waiting to show its dash.
    panel->CreateWord(slot, panel->CrazyLetters[slot].Get(), "Rebuilt");
    Frames(1, kFrame);
    // The reference to a destroyed cell reads as empty, which is how the panel knows that there is
    // nothing to put back.
    EXPECT_FALSE(panel->lastReplacedLetter);
    panel->RepaceLetter();  // nothing to put back
    EXPECT_EQ(Word(slot), "Rebuilt");
}

}  // namespace
