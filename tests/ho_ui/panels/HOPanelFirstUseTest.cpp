// The first-use message of a find panel kind: the flag is recorded the first time a kind is asked, at any
// level; below the kind's level cap the mode's message opens and the play's timer stands still until it
// closes; the plain text panel never shows one.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/timers/Timer.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOGameActivator.h"
#include "ho/HOGameSupport.h"
#include "ho_ui/panels/HOTextPanelViewController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"

namespace {

using GUIModifier = SceneAndGUIModifier::GUIModifier;

// Can run several plays in one test for the same player, so what the first play recorded is what
// the next one meets.
class HOPanelFirstUseTest : public qmtest::HOGameWorld {
protected:
    void Play(GUIModifier mode) {
        // A second play in the same test first takes down the earlier one, its scene and the open
        // windows, so that Message() cannot pick up a window left from before.
        if (game) {
            game->Dispose();
            game.reset();
            engine::GameObject::Destroy(hoa->gameObject());
            for (auto* w : InstancesManager::WindowsManager()->GetAllWindows()) w->DestroyWindow(true);
            Frames(2);
        }
        UniversalController::Instance()->SetHOSceneAndGUIModifier(std::make_shared<SceneAndGUIModifier>(mode));
        HOController::Instance()->ResetHowMuchObjectsArePlaying();
        hoa = qmtest::MakeScene("Harbour", qmtest::GridObjects(8));
        ASSERT_NE(hoa, nullptr);
        hoa->CreateGame(UniversalController::Instance()->HOSceneAndGUIModifier());
        game = hoa->HOGameShared();
        // The handler is added before the play has initialized, so a pause made while it starts is
        // recorded too; clearing first keeps the entries of one play apart from the last.
        pauses.clear();
        game->OnPauseTimer.Add([this](bool p) { pauses.push_back(p); });
        for (int i = 0; i < 120 && !game->Initialized(); ++i) Frames(1);
        ASSERT_TRUE(game->Initialized());
        // Gives the message time to open and reach its Visible state.
        Frames(30);
    }
    static TutorialMessageWindow* Message() {
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* m = dynamic_cast<TutorialMessageWindow*>(w); m && m->gameObject()->activeSelf()) return m;
        return nullptr;
    }
    std::vector<bool> pauses;  // the play's timer stopped (true) and started again
    static std::vector<int>& Flags() { return PlayerController::Instance()->PlayerInfo()->GUIModifierInfoWasShown; }
    // Exactly one entry counts: a mode recorded twice fails just as one not recorded does.
    static bool Flagged(GUIModifier m) { return std::count(Flags().begin(), Flags().end(), static_cast<int>(m)) == 1; }
};

TEST_F(HOPanelFirstUseTest, BelowTheCapTheMessageOpensOnceAndHoldsTheTimer) {
    settings->TextMixModeMaxLevelInfo = 9;
    Play(GUIModifier::TextMixMode);
    EXPECT_TRUE(Flagged(GUIModifier::TextMixMode));
    auto* message = Message();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->StringID(), "ID_Text_HOMode_InfoMessage_TextMixPanel");
    EXPECT_EQ(message->State(), ViewController::WindowState::Visible);
    auto timer = game->GetTimer();
    ASSERT_TRUE(timer);
    // Compared again after 120 frames, so a clock that ran on would show a different value.
    const auto held = timer->RemainingTimeMs();
    Frames(120);
    EXPECT_TRUE(timer->Paused());
    EXPECT_EQ(timer->RemainingTimeMs(), held) << "the play's clock stands still while the message is open";
    EXPECT_EQ(pauses, std::vector<bool>{true});
    message->Close();
    Frames(30);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "closing the message starts the clock again";
    EXPECT_EQ(Message(), nullptr);

    // The player's flags outlive the play, so this one finds the mode already recorded although
    // the cap is still 9.
    Play(GUIModifier::TextMixMode);
    EXPECT_EQ(Message(), nullptr) << "a mode explains itself once";
    EXPECT_TRUE(Flagged(GUIModifier::TextMixMode));
}

TEST_F(HOPanelFirstUseTest, AtOrAboveTheCapTheFlagIsRecordedAndNoMessageEverOpens) {
    // The cap equals the player's level, and the message needs a level strictly below it: at level
    // 5 a cap of 5 shows nothing.
    settings->TextMixModeMaxLevelInfo = PlayerController::Instance()->PlayerInfo()->Level();
    Play(GUIModifier::TextMixMode);
    EXPECT_TRUE(Flagged(GUIModifier::TextMixMode));
    EXPECT_EQ(Message(), nullptr);
    // With the cap raised, the flag recorded by the first play is what holds the message back.
    settings->TextMixModeMaxLevelInfo = 99;
    Play(GUIModifier::TextMixMode);
    EXPECT_EQ(Message(), nullptr) << "past the cap once means never";
}

TEST_F(HOPanelFirstUseTest, TheKindsWithoutACapExplainThemselvesOnceAndThePlainListNever) {
    Play(GUIModifier::TextMode);
    EXPECT_EQ(Message(), nullptr);
    // The plain list records nothing, so the flags are still empty for the kinds below.
    EXPECT_TRUE(Flags().empty());
    struct Case {
        GUIModifier mode;
        const char* id;
    };
    // No cap is set for these three, and the message is expected at whatever level the player
    // starts with.
    for (const Case& c : {Case{GUIModifier::TextRightLeft, "ID_Text_HOMode_InfoMessage_TextRightLeftPanel"},
                          Case{GUIModifier::TextUpDown, "ID_Text_HOMode_InfoMessage_TextUpDownPanel"},
                          Case{GUIModifier::TextOneWord, "ID_Text_HOMode_InfoMessage_TextOneWordPanel"}}) {
        Play(c.mode);
        auto* message = Message();
        ASSERT_NE(message, nullptr) << c.id;
        EXPECT_EQ(message->StringID(), c.id);
        EXPECT_TRUE(Flagged(c.mode)) << c.id;
        message->Close();
        // Lets the closing finish before the next Play takes the scene down.
        Frames(30);
    }
}

}  // namespace
