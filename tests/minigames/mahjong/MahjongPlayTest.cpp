// The mahjong play on boards built in code: taps, matches and their removals, the board checks, the
// reshuffle and the hints.
#include <gtest/gtest.h>

#include <vector>

#include "MahjongTestSupport.h"
#include "MahjongWorld.h"
#include "content/skeleton/UISkeletonWidget.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/timers/BaseGameController.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/WindowsManager.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/mahjong/Butterfly.h"
#include "minigames/mahjong/MahjongGame.h"
#include "minigames/mahjong/MahjongMainPanel.h"
#include "minigames/mahjong/MahjongTools.h"
#include "minigames/mahjong/Tile.h"
#include "minigames/mahjong/TileVision.h"
#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/TrailRenderer.h"
#include "player/PlayerController.h"
#include "scene/CameraZoomer.h"
#include "scene/InputManager.h"
#include "scene/InputSink.h"
#include "scene/SceneLayersManager.h"
#include "support/TestSupport.h"

namespace {

using mahjongtest::At;

// Plays on small boards whose tiles are listed as Placed values, so a test knows which tiles are
// free and which share a picture. Play comes first: it builds the game, swaps in the board and
// attaches the counters, and the other helpers rely on the game it leaves in `mahjong`. A test
// then acts through a tile's input sink, a tool button or Match, lets time pass with Tick, and
// compares the counters with the game's state. The removal count and OnMatchEnd are static members
// of TileVision, so they are shared by successive games, and some tests check that nothing stays
// in them.
struct Placed {
    At at;
    // The picture; two tiles with the same id make a pair.
    int id;
};

// Drives the game through taps, tool presses and simulated frames, and counts the events it
// raises. The counters belong to the fixture, so a second Play in one test goes on counting from
// the old values unless the test resets them.
class MahjongPlayTest : public mahjongtest::MahjongWorld {
protected:
    // The pavilion's play with `board` in place of the dealt one.
    void Play(const std::vector<Placed>& board) {
        // The layout has to be named before Build, because the first frame deals the board from
        // the mounted record.
        UseLayout("TeaCup");
        Build();
        ASSERT_TRUE(mahjong && mahjong->Dealt());
        std::vector<At> at;
        for (const auto& p : board) at.push_back(p.at);
        // Make builds the tiles from positions alone. The ids are filled in afterwards by looking
        // up x, y and layer, so they land on the right tiles whatever order the cooked layout
        // keeps them in.
        auto layout = mahjongtest::Make(at);
        for (std::size_t i = 0; i < board.size(); ++i) {
            for (auto& t : layout->tiles)
                if (t->x == board[i].at.x && t->y == board[i].at.y && t->layer == board[i].at.layer)
                    t->id = board[i].id;
        }
        mahjong->PlayBoard(layout);
        // Attached after PlayBoard, so events raised while the board is put in place are not
        // counted.
        mahjong->OnAction.Add([this] { ++actions; });
        mahjong->OnMatchStart.Add([this] { ++matchStarts; });
        mahjong->OnMatchAnimEnd.Add([this] { ++matchAnimEnds; });
        mahjong->OnReshuffleEnd.Add([this] { ++reshuffleEnds; });
        mahjong->OnWrongClick.Add([this] { ++wrongClicks; });
        TileVision::OnMatchEnd.Add([this] { ++matchEnds; });
    }
    // Finds a tile by its exact position in the current layout. The layout owns the tile, and a
    // matched tile leaves the layout at once, so a test that needs it later has to fetch the
    // pointer or its vision before the match. Null means that no tile is there any more.
    Tile* TileAt(int x, int y, int layer = 0) const {
        for (const auto& t : mahjong->GetLayout()->tiles)
            if (t->x == x && t->y == y && t->layer == layer) return t.get();
        return nullptr;
    }
    // Taps are raised right on the tile's sink, with no screen point or hit test. A refused tap is
    // therefore refused by the game itself and not by the input manager's block.
    InputSink* Sink(Tile* t) { return t->Vision()->gameObject()->GetComponent<InputSink>(); }
    void Release(Tile* t) { Sink(t)->OnUp.Raise(t->Vision()->gameObject()); }
    void Press(Tile* t) { Sink(t)->OnDown.Raise(t->Vision()->gameObject()); }
    // Frames of a sixtieth of a second, with the timer registry's step after each.
    void Tick(float seconds) {
        // Rounds to whole frames: 2.6 s gives 156, and 2.f / 60 gives 2 even if the product lands
        // slightly below it.
        const int n = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < n; ++i) {
            Frames(1, 1.f / 60);
            BaseGameController::Instance()->OnUpdate();
        }
    }
    int ItemsCount() const { return mahjong->Info()->ItemsCount; }
    // The number of a tool is kept twice, in the player's inventory and in the hint layer's
    // HintCount, so both are set before UpdateHints refreshes the layer. A count of 0 skips the
    // adding.
    void HoldTool(const std::string& path, int count) {
        auto inventory = PlayerController::Instance()->Inventory();
        inventory->RemoveInventoryItem(path, 0, ResourceAnalytics::ItemSpentType::Other);
        if (count > 0)
            inventory->AddInventoryItem(CurrentGameState::Instance()->GetModel<ItemModel>(path), count, false);
        for (auto& c : mahjong->HintLayer()->HintCount)
            if (c.HintType == path) c.Count = count;
        mahjong->HintLayer()->UpdateHints();
    }
    // The tool bar's press: it spends one and starts the tool.
    void PressTool(const std::string& path) {
        auto* button = mahjong->MainPanelViewController->GetHitElement(path);
        ASSERT_TRUE(button) << path;
        button->UseHOTool();
    }
    bool ToolRuns() { return mahjong->HintManager()->IsProcess(); }
    // Collects the open reshuffle messages. The text id is compared as well as the type, so a
    // tutorial message about something else is left out. The list is made anew by each call, since
    // windows come and go between frames.
    std::vector<TutorialMessageWindow*> Messages() {
        std::vector<TutorialMessageWindow*> out;
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* m = dynamic_cast<TutorialMessageWindow*>(w); m && m->StringID() == MahjongGame::ReshuffleTextID)
                out.push_back(m);
        return out;
    }
    // Closes the reshuffle message and waits until it has gone.
    void CloseMessage() {
        // Exactly one message has to be open. Closing takes some frames, so the loop steps one at
        // a time, for at most 120 frames or 2 s, and stops in the frame that reports the close.
        // The timings that callers check next are counted from that frame.
        auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        bool closed = false;
        messages[0]->OnWindowClosed.Add([&](ViewController*) { closed = true; });
        messages[0]->Close();
        for (int i = 0; i < 120 && !closed; ++i) Tick(1.f / 60);
        ASSERT_TRUE(closed);
    }
    static bool Shown(TileVision* v) { return v->gameObject()->activeSelf(); }

    int actions = 0, matchStarts = 0, matchAnimEnds = 0, reshuffleEnds = 0, wrongClicks = 0, matchEnds = 0;
};

// Four free tiles apart from each other, pictures 1 2 1 2.
const std::vector<Placed> kFourApart = {{{0, 0, 0}, 1}, {{4, 0, 0}, 2}, {{8, 0, 0}, 1}, {{12, 0, 0}, 2}};

}  // namespace

// Tapping the selected tile clears the selection, tapping another picture moves it, and tapping
// the same picture on another tile makes a match. ItemsCount rises by one for a pair, so the four
// tiles end at 2.
TEST_F(MahjongPlayTest, TapsSelectMoveTheSelectionAndMatchUntilTheLastPairWins) {
    Play(kFourApart);
    Tile* a1 = TileAt(0, 0);
    Tile* b1 = TileAt(4, 0);
    Tile* a2 = TileAt(8, 0);
    Tile* b2 = TileAt(12, 0);

    Release(a1);
    EXPECT_EQ(mahjong->SelectedTile(), a1);
    ASSERT_TRUE(a1->Vision()->CurrentSelection());
    EXPECT_TRUE(a1->Vision()->CurrentSelection()->gameObject()->activeInHierarchy()) << "the frame shows";
    EXPECT_TRUE(Played("mahjong_select"));
    // Reset so that the count below belongs to the deselecting tap alone.
    actions = 0;
    Release(a1);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(mahjong->SelectedTile());
    EXPECT_FALSE(a1->Vision()->CurrentSelection());

    Release(a1);
    Release(b1);
    EXPECT_EQ(mahjong->SelectedTile(), b1) << "another picture takes the selection";
    EXPECT_FALSE(a1->Vision()->CurrentSelection());
    EXPECT_EQ(ItemsCount(), 0);

    // The selected b1 and b2 both have picture 2, so this tap completes a pair.
    Release(b2);
    EXPECT_EQ(matchStarts, 1);
    EXPECT_EQ(ItemsCount(), 1);
    EXPECT_FALSE(mahjong->SelectedTile());
    EXPECT_EQ(mahjong->GetLayout()->tiles.size(), 2u) << "the pair leaves the board at once";
    EXPECT_TRUE(TileVision::IsMatchAnim());

    // The second pair goes while the first is still flying. The layout is already empty, yet the
    // win has to wait until the running removals are over.
    Release(a1);
    Release(a2);
    EXPECT_EQ(ItemsCount(), 2);
    EXPECT_TRUE(mahjong->GetLayout()->tiles.empty());
    EXPECT_EQ(mahjong->State(), MiniGame::MiniGameState::Active) << "not before the removals end";
    // A removal lasts 0.9 s of flight plus 100/60 s for its left tile, about 2.57 s. Both began in
    // the same frame, so 2.6 s covers them.
    Tick(2.6f);
    EXPECT_EQ(matchAnimEnds, 1) << "one end for the overlapping removals";
    EXPECT_FALSE(TileVision::IsMatchAnim());
    EXPECT_EQ(mahjong->State(), MiniGame::MiniGameState::GameWin);
    EXPECT_FALSE(complete);
    Tick(0.6f);
    EXPECT_TRUE(complete) << "the launcher closes the won play half a second later";
}

// Follows two overlapping removals frame by frame. The role of a tile decides its height, the side
// on which its path ends and the moment it disappears, so a mix-up of left and right shows in
// several checks.
TEST_F(MahjongPlayTest, TheRightTileOfAPairIsTheGreaterXThenTheGreaterYAndTheLaterLeftTileEndsTheRemovals) {
    Play({{{2, 0, 0}, 5}, {{2, 4, 0}, 5}, {{10, 0, 0}, 6}, {{10, 4, 0}, 6}, {{20, 0, 0}, 7}, {{24, 0, 0}, 7}});
    TileVision* low = TileAt(2, 0)->Vision();
    TileVision* high = TileAt(2, 4)->Vision();
    // Both positions are read before Match, which changes them at once: the z values are already
    // different when it returns.
    const auto pl = low->transform()->localPosition();
    const auto ph = high->transform()->localPosition();
    const engine::Vector2 c{(pl.x + ph.x) / 2, (pl.y + ph.y) / 2};
    mahjong->Match(TileAt(2, 0), TileAt(2, 4), 0);
    EXPECT_TRUE(low->isLeftInAnim);
    EXPECT_FALSE(high->isLeftInAnim) << "equal x: the greater y is the right tile";
    EXPECT_FLOAT_EQ(high->transform()->localPosition().z, TileVision::matchHeight);
    EXPECT_FLOAT_EQ(low->transform()->localPosition().z, TileVision::matchHeight + 1);
    // The paths end 30.5 to either side of the midpoint c, so the two tiles meet 61 apart at the
    // same y.
    const auto path = TileVision::GenerateLTBezierPath(ph, c, false);
    ASSERT_TRUE(path);
    EXPECT_NEAR(path->end().x, c.x + 30.5f, 1e-3);
    EXPECT_NEAR(path->end().y, c.y, 1e-3);
    EXPECT_NEAR(TileVision::GenerateLTBezierPath(pl, c, true)->end().x, c.x - 30.5f, 1e-3);

    Tick(0.5f);
    const auto strips = high->gameObject()->GetComponentsInChildren<engine::TrailRenderer>(false);
    ASSERT_EQ(strips.size(), 1u) << "the flight draws its trail";
    EXPECT_GT(strips[0]->positionCount(), 1);
    mahjong->Match(TileAt(10, 0), TileAt(10, 4), 0);  // overlaps the first
    EXPECT_EQ(TileVision::curMatchAnimNum, 2);
    // Brings the first removal to 0.5 + 2.033 = 2.533 s, or frame 152, one frame before its right
    // tile ends at 0.9 + 1.65 = 2.55 s. The left tile is due at 0.9 + 100/60, about 2.567 s, and
    // has gone by frame 156, the third check.
    Tick(0.9f + 1.65f - 0.5f - 1.f / 60);
    EXPECT_TRUE(Shown(high));
    Tick(2.f / 60);
    EXPECT_FALSE(Shown(high)) << "the right tile ends 1.65 s after its flight";
    EXPECT_TRUE(Shown(low));
    Tick(2.f / 60);
    EXPECT_FALSE(Shown(low)) << "the left tile ends 100/60 s after its flight";
    EXPECT_EQ(matchEnds, 0) << "the second removal still runs";
    // The second removal started 0.5 s after the first and ends at about 3.07 s; the clock now
    // stands at 3.1 s. OnMatchEnd comes once for both, when the running count is back at 0.
    Tick(0.5f);
    EXPECT_EQ(matchEnds, 1);
    EXPECT_EQ(matchAnimEnds, 1);
    EXPECT_EQ(TileVision::curMatchAnimNum, 0);
    EXPECT_TRUE(Played("mahjong_match"));
}

// With 2 as its last argument Match uses the bomb's removal, which has no flight: no Tick runs
// here before the tiles are hidden and both end events have been counted.
TEST_F(MahjongPlayTest, ABombPairEndsBeforeTheMatchReturnsAndTheSingleTileBombCountsOneRemoval) {
    Play(kFourApart);
    TileVision* v1 = TileAt(0, 0)->Vision();
    TileVision* v2 = TileAt(8, 0)->Vision();
    mahjong->Match(TileAt(0, 0), TileAt(8, 0), 2);
    EXPECT_FALSE(Shown(v1));
    EXPECT_FALSE(Shown(v2));
    EXPECT_EQ(matchEnds, 1);
    EXPECT_EQ(matchAnimEnds, 1);
    EXPECT_TRUE(Played("booster_bomb_mahjong"));
    EXPECT_EQ(TileVision::curMatchAnimNum, 0);

    played.clear();
    matchEnds = 0;
    // Leaves a removal unfinished on purpose, so the static count stands at 1 when the next Play
    // replaces the game.
    Release(TileAt(4, 0));
    Release(TileAt(12, 0));  // an ordinary removal runs meanwhile
    EXPECT_EQ(TileVision::curMatchAnimNum, 1);
    Play(kFourApart);
    EXPECT_EQ(TileVision::curMatchAnimNum, 0) << "a new board forgets the removals of the old one";
    TileVision* single = TileAt(4, 0)->Vision();
    // A null second tile means a removal of one tile. The result of 1 in matchEnds also shows that
    // the listener of the first Play is gone, since two listeners would have counted this end
    // twice.
    TileVision::ShowBombMatchAnimation(single, nullptr);
    EXPECT_FALSE(Shown(single));
    EXPECT_EQ(TileVision::curMatchAnimNum, 0);
    EXPECT_EQ(matchEnds, 1) << "the old game's removal is not counted";
}

TEST_F(MahjongPlayTest, ASqueezeClipsBodyAndFaceAndAFlippedFaceFromTheOtherSide) {
    Play(kFourApart);
    TileVision* v = TileAt(0, 0)->Vision();
    auto* body = v->BodySprite.Get(v);
    auto* front = v->FrontSprite.Get(v);
    struct Case {
        bool flipped, right;
        float v, bodyX, bodyW, frontX, frontW;
    };
    for (const Case& c : {Case{false, true, 0.5f, 0, 0.465f, 0, 0.5f}, Case{true, true, 0.25f, 0, 0.2725f, 0.75f, 1},
                          Case{false, false, 0.5f, 0.43f, 1, 0.5f, 1}, Case{true, false, 0.25f, 0.255f, 1, 0, 0.75f}}) {
        // All four cases use the sprites of one tile, and the expected 0 and 1 of the edge that is
        // not cut count from an unclipped start, so the tile is revived before each squeeze.
        v->ReviveTest(v->transform()->localPosition());
        front->flipX = c.flipped;
        c.right ? v->SqueezeRight(c.v) : v->SqueezeLeft(c.v);
        const std::string what = std::string(c.right ? "right" : "left") + (c.flipped ? ", flipped" : "");
        EXPECT_NEAR(body->clipRect.x, c.bodyX, 1e-5) << what;
        EXPECT_NEAR(body->clipRect.width, c.bodyW, 1e-5) << what;
        EXPECT_NEAR(front->clipRect.x, c.frontX, 1e-5) << what;
        EXPECT_NEAR(front->clipRect.width, c.frontW, 1e-5) << what;
    }
    v->FullSqueeze();
    EXPECT_FLOAT_EQ(body->clipRect.width, 0);
    EXPECT_FLOAT_EQ(front->clipRect.width, 0);
}

// Two tiles of different pictures on two below them, and a free pair to match: no free pair is left.
const std::vector<Placed> kDeadEnd = {{{0, 0, 0}, 2}, {{4, 0, 0}, 1},  {{0, 0, 1}, 1},
                                      {{4, 0, 1}, 2}, {{20, 0, 0}, 3}, {{24, 0, 0}, 3}};

// Once the free pair is gone, the two upper tiles show 1 and 2 and cover the other 2 and 1, so no
// move is left. The test follows the way from there: message, close, staged moves, solvable board.
TEST_F(MahjongPlayTest, ADeadEndAsksOnceThenReshufflesToAFreePairAfterTheStagedMoves) {
    Play(kDeadEnd);
    // The bomb's removal ends inside Match, so the dead end is found without running a frame.
    mahjong->Match(TileAt(20, 0), TileAt(24, 0), 2);
    EXPECT_EQ(mahjong->IsUnsolvable(), MahjongGame::LayoutStatus::Unsolvable);
    EXPECT_TRUE(mahjong->InReshuffle());
    // Asked twice on purpose: a further check of the same dead end must not open a second message.
    EXPECT_FALSE(mahjong->CanHint());
    EXPECT_FALSE(mahjong->CanHint());
    Tick(1);
    EXPECT_EQ(Messages().size(), 1u) << "one message however often the board is checked";

    // This tile lies on top and is free, so the running reshuffle is the one reason for refusing
    // the tap.
    Tile* top = TileAt(0, 0, 1);
    Release(top);
    EXPECT_FALSE(mahjong->SelectedTile()) << "no taps while reshuffling";

    CloseMessage();
    // The reshuffle takes 0.01 s for each of the four tiles left plus a fixed 4.2 s, here 4.24 s.
    const float total = 0.01f * 4 + 4.2f;
    Tick(total - 1.f / 60);
    EXPECT_EQ(reshuffleEnds, 0);
    Tick(3.f / 60);  // the staged calls start counting in the frame after the close
    EXPECT_EQ(reshuffleEnds, 1);
    EXPECT_FALSE(mahjong->InReshuffle());
    EXPECT_EQ(mahjong->IsUnsolvable(), MahjongGame::LayoutStatus::Solvable);
    Tick(0.5f);
    EXPECT_NEAR(top->Vision()->transform()->localPosition().y, TileVision::LocalPositionOf(*top).y, 1.f)
        << "the tiles are back in place";
}

// The tile at x = 1 lies half on each of the two 3s and has no partner on the board. When the 4s
// are gone it is the one free tile, so no pair could ever be tapped; taking it away frees the 3s.
// This way out raises OnReshuffleEnd too, with no message to close.
TEST_F(MahjongPlayTest, ASingleFreeTileIsRemovedByItselfAndThePlayGoesOn) {
    Play({{{0, 0, 0}, 3}, {{2, 0, 0}, 3}, {{1, 0, 1}, 1}, {{20, 0, 0}, 4}, {{24, 0, 0}, 4}});
    mahjong->Match(TileAt(20, 0), TileAt(24, 0), 0);
    Tick(2.6f);
    EXPECT_EQ(reshuffleEnds, 1);
    EXPECT_EQ(matchAnimEnds, 2) << "the pair, then the single tile";
    EXPECT_FALSE(TileAt(1, 0, 1));
    EXPECT_EQ(mahjong->IsUnsolvable(), MahjongGame::LayoutStatus::Solvable);
    EXPECT_EQ(mahjong->State(), MiniGame::MiniGameState::Active);
    EXPECT_EQ(ItemsCount(), 1) << "the single tile scores nothing";
}

// A blocked tile is refused in two steps: pressing gives the sound and a frame in the blink
// colour, and releasing counts the wrong click and takes the frame away. Neither touches the
// selection or the score.
TEST_F(MahjongPlayTest, HintTilesSkipABlockedPartnerAndABlockedTapOnlyRefuses) {
    // The selected 1 has its partner under the top tile 2; the free pair is 5 and 5.
    Play({{{0, 0, 0}, 1}, {{0, 0, 1}, 8}, {{8, 0, 0}, 1}, {{12, 0, 0}, 5}, {{16, 0, 0}, 5}});
    Release(TileAt(8, 0));
    Tile* t1 = nullptr;
    Tile* t2 = nullptr;
    // The selected tile would come first, but its partner is covered, so the hint falls back to
    // the free pair of 5s.
    mahjong->GetHintTiles(t1, t2);
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(t1->id, 5);
    EXPECT_EQ(t2->id, 5);

    Tile* blocked = TileAt(0, 0);
    played.clear();
    actions = 0;
    Press(blocked);
    EXPECT_TRUE(Played("mahjong_wrong_tile"));
    EXPECT_EQ(actions, 1);
    auto* frame = blocked->Vision()->CurrentSelection();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Sprite()->color(), blocked->Vision()->blinkColor);
    EXPECT_EQ(mahjong->SelectedTile(), TileAt(8, 0)) << "the selection stays";
    EXPECT_EQ(ItemsCount(), 0);
    EXPECT_EQ(wrongClicks, 0);
    Sink(blocked)->OnUp.Raise(blocked->Vision()->gameObject());
    EXPECT_EQ(wrongClicks, 1);
    EXPECT_FALSE(blocked->Vision()->CurrentSelection());

    // Has to pick the same two tiles as GetHintTiles did above, since t1 and t2 are compared with
    // the animated ones.
    mahjong->ShowHint();
    EXPECT_FALSE(mahjong->SelectedTile()) << "no free partner: the selection is dropped";
    EXPECT_TRUE(TileVision::isMultipleAnimation);
    EXPECT_EQ(TileVision::hintAnimationVision1.Get(), t1->Vision());
    EXPECT_EQ(TileVision::hintAnimationVision2.Get(), t2->Vision());
}

// The count and the listeners are static and outlive the game. A count left at 1 would keep the
// next game's removals from bringing it back to 0, and a leftover listener would call into a game
// that has ended. The fixture's destructor disposes this game once more, so a repeated Dispose has
// to do no harm.
TEST_F(MahjongPlayTest, AGameLeftDuringARemovalLeavesNoCountNorListener) {
    Play(kFourApart);
    mahjong->Match(TileAt(0, 0), TileAt(8, 0), 0);
    ASSERT_EQ(TileVision::curMatchAnimNum, 1);
    mahjong->Dispose();
    EXPECT_EQ(TileVision::curMatchAnimNum, 0);
    EXPECT_TRUE(TileVision::OnMatchEnd.Empty());
}

// ---- the tools

TEST_F(MahjongPlayTest, APlayEndedWhileItsReshuffleMessageShowsTakesTheMessageAlong) {
    Play(kDeadEnd);
    mahjong->Match(TileAt(20, 0), TileAt(24, 0), 2);
    // Gives the message time to open; the second wait below gives it time to go.
    Tick(1);
    ASSERT_EQ(Messages().size(), 1u);
    mahjong->Dispose();
    Tick(1);
    EXPECT_TRUE(Messages().empty());
}

// The bomb removes pairs at 0, 0.5 and 1 s, then finds the upper 4 and 5 covering the other 5 and
// 4. It stays active through the message and the reshuffle, takes a pair as soon as that ends and
// the last one half a second later: five pairs from ten tiles for one spent bomb.
TEST_F(MahjongPlayTest, TheBombMatchesHalfASecondApartWaitsForTheReshuffleAndEndsWithTheBoard) {
    // Three free pairs beside two tiles of different pictures lying on two more: nothing frees a pair.
    Play({{{20, 0, 0}, 1},
          {{24, 0, 0}, 1},
          {{28, 0, 0}, 2},
          {{32, 0, 0}, 2},
          {{36, 0, 0}, 3},
          {{40, 0, 0}, 3},
          {{0, 0, 0}, 5},
          {{4, 0, 0}, 4},
          {{0, 0, 1}, 4},
          {{4, 0, 1}, 5}});
    HoldTool(BombHint::Path, 2);
    PressTool(BombHint::Path);
    EXPECT_EQ(Held(BombHint::Path), 1);
    EXPECT_TRUE(ToolRuns());
    EXPECT_EQ(ItemsCount(), 1) << "the first pair at once";
    EXPECT_TRUE(Played("booster_bomb_mahjong"));
    Tick(0.4f);
    EXPECT_EQ(ItemsCount(), 1);
    // The clock is at 0.6 s, just past the second removal at 0.5 s.
    Tick(0.2f);
    EXPECT_EQ(ItemsCount(), 2) << "half a second after the last removal";
    Tick(0.5f);
    EXPECT_EQ(ItemsCount(), 3);
    // Another second would be enough for two more removals, so an unchanged count shows that the
    // bomb is waiting.
    Tick(1.f);
    EXPECT_EQ(ItemsCount(), 3) << "a dead end: the bomb waits";
    EXPECT_TRUE(ToolRuns());
    CloseMessage();
    Tick(0.01f * 4 + 4.2f + 2.f / 60);
    EXPECT_EQ(ItemsCount(), 4) << "the reshuffle's end goes on at once";
    Tick(0.6f);
    EXPECT_EQ(ItemsCount(), 5);
    EXPECT_TRUE(mahjong->GetLayout()->tiles.empty());
    EXPECT_FALSE(ToolRuns()) << "an empty board ends the bomb";
    EXPECT_EQ(mahjong->State(), MiniGame::MiniGameState::GameWin);
    EXPECT_FALSE(InstancesManager::InputManager()->BlockInputManager());
}

// Used on a board that still has free pairs, the shuffle starts its moves without a message. The
// tool, the book and the input block all have to last until the reshuffle ends and stop together
// with it.
TEST_F(MahjongPlayTest, TheShuffleLastsExactlyTheReshuffle) {
    Play(kFourApart);
    HoldTool(ShuffleHint::Path, 1);
    played.clear();
    PressTool(ShuffleHint::Path);
    EXPECT_TRUE(Played("booster_book_mahjong"));
    EXPECT_TRUE(ToolRuns());
    EXPECT_TRUE(mahjong->Panel()->book->activeSelf());
    EXPECT_TRUE(InstancesManager::InputManager()->BlockInputManager());
    // The book turns its page over and over meanwhile.
    auto* widget = mahjong->Panel()->book->GetComponentInChildren<UISkeletonWidget>(true);
    ASSERT_TRUE(widget && widget->IsValid());
    const auto* track = widget->AnimationState()->GetCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->AnimationName(), "animation");
    EXPECT_TRUE(track->loop);
    // Reads the horizontal scale of the page bone afresh at each call; it shrinks as the page
    // turns over.
    const auto page = [&] {
        for (const auto& bone : widget->Skeleton()->bones())
            if (bone.data && bone.data->name == "page") return bone.scaleX;
        return -1.f;
    };
    Tick(0.25f);
    EXPECT_LT(page(), 0.5f) << "half way over the spine";
    Tick(0.5f);
    EXPECT_LT(page(), 0.5f) << "and again, looped";
    // The two looks at the page have used 0.25 + 0.5 = 0.75 s of the 4.24 s, so that part is taken
    // off. The tool is then checked two frames before the end and one frame after it.
    const float total = 0.01f * 4 + 4.2f - 0.75f;
    Tick(total - 2.f / 60);
    EXPECT_TRUE(ToolRuns());
    Tick(3.f / 60);
    EXPECT_EQ(reshuffleEnds, 1);
    EXPECT_FALSE(ToolRuns());
    EXPECT_FALSE(mahjong->Panel()->book->activeSelf());
    EXPECT_FALSE(InstancesManager::InputManager()->BlockInputManager());
    EXPECT_EQ(mahjong->IsUnsolvable(), MahjongGame::LayoutStatus::Solvable);
}

// One butterfly starts with the press and the other after 0.5 s, so the counts are taken at 0.45 s
// and 0.55 s. The tool goes on until the second one has left.
TEST_F(MahjongPlayTest, TheLightBulbSendsTwoButterfliesHalfASecondApartAndTheyLeaveNeverRight) {
    Play(kFourApart);
    HoldTool(MahjongLightBulb::Path, 1);
    played.clear();
    PressTool(MahjongLightBulb::Path);
    EXPECT_TRUE(Played("booster_lamp_mahjong"));
    auto butterflies = [this] {
        return mahjong->Panel()->gameObject()->GetComponentsInChildren<Butterfly>(false).size();
    };
    EXPECT_EQ(butterflies(), 1u);
    Tick(0.45f);
    EXPECT_EQ(butterflies(), 1u);
    Tick(0.1f);
    EXPECT_EQ(butterflies(), 2u);
    EXPECT_TRUE(ToolRuns());
    Tick(3.f);
    EXPECT_FALSE(ToolRuns()) << "the second butterfly has left";
    EXPECT_FALSE(InstancesManager::InputManager()->BlockInputManager());

    auto* camera = root_->GetComponentInChildren<engine::Camera>();
    ASSERT_TRUE(camera);
    // In viewport coordinates the picture reaches from 0 to 1 on both axes, so a border point has
    // to lie beyond the left, lower or upper edge. Forty points are drawn to cover more than one
    // edge.
    for (int i = 0; i < 40; ++i) {
        const auto v = camera->WorldToViewportPoint(Butterfly::GenerateBorderPointWorld(camera));
        EXPECT_TRUE(v.x < 0 || v.y < 0 || v.y > 1) << v.x << ", " << v.y;
        EXPECT_LE(v.x, 1.f) << "never the right edge";
    }
}

// The tool counts as running and blocks input from the press on, while its sound and first
// butterfly are held back until the camera is zoomed out.
TEST_F(MahjongPlayTest, OnAZoomedCameraTheLightBulbWaitsForTheZoomOut) {
    Play(kFourApart);
    auto* zoomer = CameraZoomer::Instance();
    ASSERT_NE(zoomer, nullptr);
    zoomer->Zoom(150, zoomer->SensitiveAreaRect.center());
    // The zoom needs some frames to take effect, so it is checked after them and before the tool
    // is pressed.
    Tick(0.1f);
    ASSERT_TRUE(zoomer->IsZoom());
    HoldTool(MahjongLightBulb::Path, 1);
    played.clear();
    PressTool(MahjongLightBulb::Path);
    auto butterflies = [this] {
        return mahjong->Panel()->gameObject()->GetComponentsInChildren<Butterfly>(false).size();
    };
    EXPECT_FALSE(Played("booster_lamp_mahjong"));
    EXPECT_EQ(butterflies(), 0u);
    EXPECT_TRUE(ToolRuns());
    EXPECT_TRUE(InstancesManager::InputManager()->BlockInputManager()) << "no taps while it waits";
    Tick(0.6f);  // the zoom-out takes 0.5 s
    EXPECT_FALSE(zoomer->IsZoom());
    EXPECT_TRUE(Played("booster_lamp_mahjong"));
    EXPECT_EQ(butterflies(), 1u);
    Tick(4.f);
    EXPECT_FALSE(ToolRuns());
}

// The three tools share one rule: without a free pair the item is spent and the tool ends inside
// its own start, leaving the reshuffle message to carry on.
TEST_F(MahjongPlayTest, AnyToolWithoutAFreePairSpendsItsItemShowsTheMessageAndEndsAtOnce) {
    for (const std::string& path : {BombHint::Path, ShuffleHint::Path, MahjongLightBulb::Path}) {
        // Each round gets a new game, as the round before it ended with a reshuffled board.
        Play({{{0, 0, 0}, 2}, {{4, 0, 0}, 1}, {{0, 0, 1}, 1}, {{4, 0, 1}, 2}});
        HoldTool(path, 1);
        // The panel and the play hear the start before the end, though the end comes inside the start.
        std::vector<std::string> heard;
        auto tools = mahjong->HintManager();
        const auto started = tools->OnHintStarted.Add([&heard] { heard.push_back("started"); });
        const auto finished = tools->OnHintFinished.Add([&heard] { heard.push_back("finished"); });
        PressTool(path);
        // Both listeners hold `heard` by reference, so they are removed before it goes out of
        // scope at the end of the round.
        tools->OnHintStarted.Remove(started);
        tools->OnHintFinished.Remove(finished);
        EXPECT_EQ(heard, (std::vector<std::string>{"started", "finished"})) << path;
        EXPECT_EQ(Held(path), 0) << path;
        EXPECT_FALSE(ToolRuns()) << path;
        EXPECT_FALSE(InstancesManager::InputManager()->BlockInputManager()) << path;
        Tick(0.5f);
        EXPECT_EQ(Messages().size(), 1u) << path;
        EXPECT_EQ(ItemsCount(), 0) << path;
        CloseMessage();
        // Lets the 4.24 s of the reshuffle run out before the next round builds its game.
        Tick(0.01f * 4 + 4.3f);
    }
}
