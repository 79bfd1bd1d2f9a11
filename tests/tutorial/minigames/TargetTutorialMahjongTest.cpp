// The two mahjong steps on a small board: the first ends with the first match's removal, the second counts
// wrong taps in the save-wide record and ends when its message closes after the third.
#include "tutorial/minigames/TargetTutorialMahjong.h"

#include <gtest/gtest.h>

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "core/timers/BaseGameController.h"
#include "gui/tutorial/TutorialMessage.h"
#include "minigames/mahjong/MahjongTestSupport.h"
#include "minigames/mahjong/MahjongWorld.h"
#include "minigames/mahjong/TileVision.h"
#include "scene/InputSink.h"
#include "tutorial/TutorialController.h"

namespace {

using mahjongtest::At;

// Plays a six-tile mahjong board with both tutorial steps in the scene and checks what completes
// them. Enter builds the scene, deals the board and picks up the steps; taps go through the tiles'
// input sinks, and Tick moves the frames and the game controller forward together. The saved
// counter is read straight from the game state, which lets a test leave the play, enter again and
// see the count go on. Tests that need finished stages set stagesDone_ before calling Enter, since
// the stages are completed while the scene is being set up.
constexpr const char* kStage1 = "TargetTutorialMahjong1";
constexpr const char* kStage2 = "TargetTutorialMahjong2";

class TargetTutorialMahjongTest : public mahjongtest::MahjongWorld {
protected:
    // Adds the object with both steps to the shared scene text. The last "]}" closes the outermost
    // list, so the insertion becomes its final entry, and the leading comma separates it from the
    // one before.
    std::string SceneText() const override {
        std::string text = mahjongtest::kScene;
        const auto end = text.rfind("]}");
        text.insert(end, R"(, {"name": "Tutorial", "components": [
            {"type": "TargetTutorialMahjong1", "Name": "TargetTutorialMahjong1"},
            {"type": "TargetTutorialMahjong2", "Name": "TargetTutorialMahjong2"}]})");
        return text;
    }
    // A play of two free pairs (ids 1 and 5) and a tile 8 on top of the first 1; the steps start with it.
    void Enter(bool night = false) {
        // A second Enter in the same test first removes the old scene and play, so that nothing
        // from them still listens when the new one is built.
        if (auto* r = root_.Get()) engine::GameObject::DestroyImmediate(r);
        if (mahjong) mahjong->Dispose();
        UseLayout("TeaCup", night);
        Build();
        ASSERT_TRUE(mahjong && mahjong->Dealt());
        // Places are x, y and layer, followed by the picture id. The 8 at layer 1 lies on the 1 at
        // (0, 0), which makes that 1 a wrong tap, while the 5s at x 12 and 16 can be matched at
        // once.
        const std::vector<std::pair<At, int>> board = {{{0, 0, 0}, 1},  {{0, 0, 1}, 8},  {{8, 0, 0}, 1},
                                                       {{12, 0, 0}, 5}, {{16, 0, 0}, 5}, {{20, 0, 0}, 8}};
        std::vector<At> at;
        for (const auto& [place, id] : board) at.push_back(place);
        auto layout = mahjongtest::Make(at);
        // Cooking reorders the tiles: the pictures go by place.
        for (auto& t : layout->tiles)
            for (const auto& [place, id] : board)
                if (t->x == place.x && t->y == place.y && t->layer == place.layer) t->id = id;
        mahjong->PlayBoard(layout);
        // Six frames let the steps start, or remove themselves, before they are looked up.
        Tick(0.1f);
        auto* object = root_->transform()->Find("Tutorial");
        ASSERT_TRUE(object);
        step1 = object->gameObject()->GetComponent<TargetTutorialMahjong1>();
        step2 = object->gameObject()->GetComponent<TargetTutorialMahjong2>();
    }
    Tile* TileAt(int x, int y, int layer = 0) const {
        for (const auto& t : mahjong->GetLayout()->tiles)
            if (t->x == x && t->y == y && t->layer == layer) return t.get();
        return nullptr;
    }
    static InputSink* Sink(Tile* t) { return t->Vision()->gameObject()->GetComponent<InputSink>(); }
    // A tap is a press and a release on the same tile, sent directly to its sink without a camera
    // or a screen position.
    static void Tap(Tile* t) {
        Sink(t)->OnDown.Raise(t->Vision()->gameObject());
        Sink(t)->OnUp.Raise(t->Vision()->gameObject());
    }
    void WrongTap() { Tap(TileAt(0, 0)); }  // under the 8
    void Tick(float seconds) {
        // Adding a half rounds to the nearest frame, so 1/60 s gives one frame even if the product
        // falls just short of 1.
        const int n = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < n; ++i) {
            Frames(1, 1.f / 60);
            // The controller is updated by hand after each frame, so the game's timers keep pace
            // with the animations.
            BaseGameController::Instance()->OnUpdate();
        }
    }
    TutorialMessageWindow* Message() { return TutorialMessage::Current(); }
    void CloseMessage() {
        auto* window = Message();
        ASSERT_TRUE(window);
        window->Close();
        // The second after Close gives the window time to go away before the test continues.
        Tick(1.f);
    }
    int Saved() {
        const auto data =
            CurrentGameState::Instance()
                ->GenericDataStorage()
                ->GetData<TargetTutorialMahjong2::MahjongTutorial2Counter>(TargetTutorialMahjong2::DataName);
        // -1 stands for no record at all, which keeps it apart from a record holding 0.
        return data ? data->Num : -1;
    }

    // Both stages complete in the game state the scene starts over (setting up the play replaces the one the
    // fixture made).
    void BeforeFirstFrame() override {
        if (!stagesDone_) return;
        TutorialController::MakeComplete(kStage1);
        TutorialController::MakeComplete(kStage2);
    }

    bool stagesDone_ = false;
    engine::Ref<TargetTutorialMahjong1> step1;
    engine::Ref<TargetTutorialMahjong2> step2;
};

TEST_F(TargetTutorialMahjongTest, TheFirstStepEndsWithTheFirstMatchsRemovalNotItsStart) {
    Enter();
    ASSERT_TRUE(step1);
    EXPECT_TRUE(step1->Active);
    ASSERT_TRUE(Message()) << "the stage's message";
    EXPECT_EQ(Message()->StringID(), "ID_Text_Tutorial.TargetTutorialMahjong1Message");
    CloseMessage();  // the play waits while it is open
    EXPECT_FALSE(TutorialController::IsComplete(kStage1)) << "closing it is not the match";
    int starts = 0;
    // Counting the starts shows that the match had begun while the stage was still open.
    mahjong->OnMatchStart.Add([&] { ++starts; });

    Tap(TileAt(12, 0));
    Tap(TileAt(16, 0));
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(TutorialController::IsComplete(kStage1)) << "the removal still runs";
    // Waits for the removal one frame at a time, for at most 600 frames or ten seconds, so the
    // test does not depend on the exact length of the animation.
    for (int i = 0; i < 600 && !TutorialController::IsComplete(kStage1); ++i) Tick(1.f / 60);
    EXPECT_TRUE(TutorialController::IsComplete(kStage1));
    EXPECT_FALSE(step1->Active);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(log_.Count("Tutorial: TargetTutorialMahjong1 complete"), 1);
}

TEST_F(TargetTutorialMahjongTest, WrongTapsCountFromTheStartAcrossPlaysAndTheCloseAfterTheThirdCompletes) {
    Enter();
    // The first step's message is put away first, since the play waits while it is open and the
    // wrong tap would not be a fair test.
    TutorialMessage::HideWindow();
    Tick(1.f);
    ASSERT_TRUE(step2);
    EXPECT_FALSE(step2->Active) << "the first stage is current";

    WrongTap();
    EXPECT_EQ(Saved(), 1) << "counted before the stage is current";
    ASSERT_TRUE(Message());
    EXPECT_EQ(Message()->StringID(), TargetTutorialMahjong2::MessageID);
    CloseMessage();
    EXPECT_FALSE(TutorialController::IsComplete(kStage2));

    // Leaving and entering again: the count goes on from the record.
    Enter();
    // The first stage was never completed, so its message is hidden again after the second entry.
    TutorialMessage::HideWindow();
    Tick(1.f);
    WrongTap();
    EXPECT_EQ(Saved(), 2);
    CloseMessage();
    EXPECT_FALSE(TutorialController::IsComplete(kStage2));

    // A fourth tap before the close still lets the close end the stage.
    WrongTap();
    EXPECT_EQ(Saved(), 3);
    Message()->Close();
    // Three frames pass here instead of the sixty in CloseMessage, so the fourth tap follows
    // closely on the close.
    Tick(0.05f);
    WrongTap();
    EXPECT_EQ(Saved(), 4);
    ASSERT_TRUE(Message());
    CloseMessage();
    EXPECT_TRUE(TutorialController::IsComplete(kStage2));
    // Two messages were closed after the third wrong tap, yet the completion is logged once.
    EXPECT_EQ(log_.Count("Tutorial: TargetTutorialMahjong2 complete after"), 1);

    WrongTap();
    Tick(0.5f);
    EXPECT_EQ(Saved(), 4) << "a complete stage no longer listens";
    EXPECT_EQ(Message(), nullptr);
}

TEST_F(TargetTutorialMahjongTest, ANightLocationShowsItsTutorialBoardInThePlainModeAndLaterPlaysByNight) {
    Enter(true);
    ASSERT_TRUE(step1 && step1->Active);
    EXPECT_TRUE(mahjong->GameAdditions.empty()) << "the tutorial board is not played by night";
    // Set between the two entries, so the same night location is played first with the stages open
    // and then with them complete.
    stagesDone_ = true;
    Enter(true);
    EXPECT_FALSE(step1);
    EXPECT_EQ(mahjong->GameAdditions.size(), 1u) << "a play after the tutorial keeps the location's night";
}

TEST_F(TargetTutorialMahjongTest, CompleteStagesRemoveBothStepsAndTheCounterStaysUnmade) {
    stagesDone_ = true;
    Enter();
    EXPECT_FALSE(step1);
    EXPECT_FALSE(step2);
    WrongTap();
    Tick(0.5f);
    // The wrong tap made no record, as neither step is left to count it.
    EXPECT_EQ(Saved(), -1);
    EXPECT_EQ(Message(), nullptr);
}

}  // namespace
