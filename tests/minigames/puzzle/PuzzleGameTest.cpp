/*
 * Plays the puzzle through its view and drag controllers: the picture's load, the cut, the deal,
 * swaps by tap and by drop, completion and the win, with the failed loads and the settings rows
 * beside them. Build starts the load, Load answers it, and Deal runs both and presses the start
 * button, so a test picks the stage it begins from. A swap changes the cell table at once while
 * the pieces fly for a moment, so cells are checked right away and resting states after some time
 * has passed.
 */
#include <gtest/gtest.h>

#include <string>

#include "PuzzleTestSupport.h"
#include "minigames/puzzle/PuzzleGameInfo.h"
#include "minigames/puzzle/PuzzleGameSettings.h"
#include "platform/atlas/AtlasClippedSprite.h"
#include "scene/InputSink.h"

namespace {

using namespace puzzletest;
using MiniGames::Puzzle::PuzzleGameSettings;

class PuzzleGameTest : public PuzzleWorld {};

}  // namespace

TEST_F(PuzzleGameTest, ThePictureIsCutRowByRowAfterItLoads) {
    Build();
    EXPECT_FALSE(puzzle->PiecesReady());
    EXPECT_FALSE(puzzle->View()->StartButtonShown());
    ASSERT_EQ(store_->ops.size(), 1u);
    // A search that may match at position 0 alone, so this is a test of how the name starts.
    EXPECT_EQ(store_->ops[0]->DebugName().rfind("PuzzlePicture_", 0), 0u) << store_->ops[0]->DebugName();
    ASSERT_TRUE(puzzle->GetTimer());
    EXPECT_TRUE(puzzle->GetTimer()->Paused()) << "no clock before the deal";
    Load();
    const int tx = puzzle->TilesX(), ty = puzzle->TilesY();
    ASSERT_EQ(static_cast<int>(puzzle->Elements().size()), tx * ty);
    EXPECT_TRUE(puzzle->View()->StartButtonShown());
    EXPECT_EQ(puzzle->WinPicture(), "atlas/pages/PuzzleLighthouse") << "the win window shows the solved picture";
    int i = 0;
    for (int y = 0; y < ty; ++y)
        for (int x = 0; x < tx; ++x, ++i) {
            // The list runs along a row before it goes up, so cell (x, y) sits at index y * tx +
            // x, and the running i must match the table that At reads.
            auto* p = puzzle->Elements()[static_cast<std::size_t>(i)];
            EXPECT_EQ(p->name(), "PuzzleElement" + std::to_string(x) + std::to_string(y));
            EXPECT_EQ(At(x, y), p);
            const auto clip = p->Sprite()->clipRect;
            // The clip rectangle is in fractions of the picture: with 4 columns, the piece at x =
            // 1 starts at 0.25 and is 0.25 wide.
            EXPECT_FLOAT_EQ(clip.x, float(x) / float(tx));
            EXPECT_FLOAT_EQ(clip.y, float(y) / float(ty));
            EXPECT_FLOAT_EQ(clip.width, 1.f / float(tx));
            EXPECT_FLOAT_EQ(clip.height, 1.f / float(ty));
            EXPECT_EQ(p->State(), State::Start);
            // Pieces cannot be dragged until they are dealt.
            EXPECT_FALSE(p->DragController()->enabled());
        }
    // Cell (0, 0) is the bottom-left part of the picture.
    const auto first = puzzle->Elements().front()->transform()->localPosition();
    // Positions are measured from the middle of the picture, so the first cell is negative on both
    // axes.
    EXPECT_LT(first.x, 0);
    EXPECT_LT(first.y, 0);
}

TEST_F(PuzzleGameTest, TheStartButtonDealsSoThatNoPieceStaysHome) {
    Build();
    Load();
    puzzle->View()->OnStartButtonClick();
    EXPECT_FALSE(puzzle->View()->StartButtonShown());
    EXPECT_TRUE(Played("shuffle_tiles"));
    EXPECT_FALSE(puzzle->Playable()) << "while the pieces fly";
    // Long enough for the flights to end; the game takes no moves and the clock stands still
    // before that.
    Seconds(0.5f);
    EXPECT_TRUE(puzzle->Playable());
    EXPECT_FALSE(puzzle->GetTimer()->Paused());
    for (auto* p : puzzle->Elements()) {
        EXPECT_EQ(p->State(), State::Idle) << p->name();
        EXPECT_FALSE(p->IsTargetPositoin()) << p->name();
        EXPECT_TRUE(p->DragController()->enabled());
        // The piece's own tile numbers and the cell table have to name each other. Swaps must
        // change both, or a later drop would find the wrong piece.
        EXPECT_EQ(At(p->TileX(), p->TileY()), p);
    }
    // The material is static and shared by the pieces, and 0.15 is the Saturate value in the
    // activator template of the test world.
    ASSERT_TRUE(PuzzleElement::sepiaMaterial);
    EXPECT_NEAR(PuzzleElement::sepiaMaterial->GetFloat("_Saturate"), 0.15f, 1e-4) << "the picture turned sepia";
}

TEST_F(PuzzleGameTest, TwoTapsSwapOneTapTwiceClearsAndADragClearsTheWaitingGlow) {
    Deal();
    auto* a = At(0, 0);
    auto* b = At(1, 0);
    Tap(a);
    EXPECT_EQ(puzzle->SelectedElement(), a);
    EXPECT_TRUE(a->IsSelected());
    Tap(b);
    EXPECT_EQ(puzzle->SelectedElement(), nullptr);
    EXPECT_TRUE(Played("move_tiles"));
    // The table shows the swap as soon as the second tap lands; the transforms catch up during the
    // 0.3 s below.
    EXPECT_EQ(At(0, 0), b);
    EXPECT_EQ(At(1, 0), a);
    Seconds(0.3f);
    EXPECT_EQ(a->TileX(), 1);
    EXPECT_NEAR(a->transform()->localPosition().x, a->GetTilePosition().x, 1e-3);

    auto* c = At(2, 0);
    if (c->State() != State::Idle) c = At(0, 1);
    Tap(c);
    // The second tap on the same piece takes the choice back instead of swapping the piece with
    // itself.
    Tap(c);
    EXPECT_EQ(puzzle->SelectedElement(), nullptr);
    EXPECT_FALSE(c->IsSelected());

    auto* d = At(1, 1);
    auto* e = At(2, 1);
    Tap(d);
    ASSERT_EQ(puzzle->SelectedElement(), d);
    // Raises the drag's first two events by hand and leaves out the finish, so that e is still
    // held when its state is checked.
    e->DragController()->OnDown.Raise();
    e->DragController()->OnStart.Raise();
    EXPECT_EQ(puzzle->SelectedElement(), nullptr);
    EXPECT_FALSE(d->IsSelected());
    // Losing the glow also puts the piece back to its resting depth; otherwise it would stay above
    // its neighbours.
    EXPECT_EQ(d->ZPosition(), 0.f);
    EXPECT_EQ(e->State(), State::Drag);
}

TEST_F(PuzzleGameTest, DropsSwapWithAnIdlePieceAndBounceOffABusyOne) {
    Deal();
    auto* a = At(0, 0);
    auto* b = At(1, 0);
    // On an idle piece: the two change places and both rise above the rest while they move.
    Drop(a, b->GetTilePosition());
    EXPECT_EQ(At(1, 0), a);
    EXPECT_EQ(At(0, 0), b);
    EXPECT_LT(a->ZPosition(), 0.f);
    EXPECT_LT(b->ZPosition(), 0.f);
    EXPECT_EQ(b->State(), State::MoveToTile);
    // On a moving piece: back to its own cell.
    auto* c = At(2, 0);
    // This drop has to follow at once, with no time in between, because it is refused only while
    // the piece at the target is still in flight.
    Drop(c, b->transform()->localPosition());
    EXPECT_EQ(At(2, 0), c);
    EXPECT_EQ(c->TileX(), 2);
    // Lets the earlier flights end, so that the corner piece is free to swap.
    Seconds(0.3f);
    // Outside the picture: the nearest edge cell, swapping with the piece there.
    auto* d = At(1, 1);
    auto* corner = At(puzzle->TilesX() - 1, puzzle->TilesY() - 1);
    // Far beyond the picture on both axes, so each is clamped on its own to the last column and
    // the last row.
    Drop(d, {5000, 5000, 0});
    EXPECT_EQ(d->TileX(), puzzle->TilesX() - 1);
    EXPECT_EQ(d->TileY(), puzzle->TilesY() - 1);
    EXPECT_EQ(At(1, 1), corner);
    Seconds(0.3f);
}

TEST_F(PuzzleGameTest, APieceCompletesWhenItsMoveEndsAndTheLastOneWins) {
    Deal();
    const int total = static_cast<int>(puzzle->Elements().size());
    int completions = 0;
    puzzle->OnElementCompleted.Add([&] { ++completions; });
    // Home by a swap with the piece on its home cell, one at a time.
    while (!Away().empty()) {
        auto* p = Away().front();
        // The occupant cannot be at home itself, as this cell is the home of p. A swap therefore
        // never disturbs a completed piece and brings at least one more home, which is why the
        // loop ends.
        auto* occupant = At(p->TargetTileX(), p->TargetTileY());
        Tap(p);
        Tap(occupant);
        // The table already has p on its home cell, but completion waits for the flight.
        EXPECT_NE(p->State(), State::Completed) << "not before its move ends";
        Seconds(0.3f);
        EXPECT_EQ(p->State(), State::Completed) << p->name();
        EXPECT_FALSE(p->DragController()->enabled());
        // After the last piece the game is won and takes no more moves, so the check is made only
        // while pieces are left.
        if (!Away().empty()) {
            EXPECT_TRUE(puzzle->Playable());
        }
    }
    // One swap can bring two pieces home together, so this counts pieces and not turns of the
    // loop.
    EXPECT_EQ(completions, total);
    EXPECT_EQ(puzzle->CompletedElementsCount(), total);
    EXPECT_EQ(puzzle->Info()->ItemsCount, total);
    // A lower bound of 10 points for each piece, so a larger award passes as well.
    EXPECT_GE(puzzle->GetScoreLayer()->Score(), 10.f * total);
    EXPECT_EQ(puzzle->State(), MiniGame::MiniGameState::GameWin);
    EXPECT_FALSE(complete) << "the win closes 1 s later";
    Seconds(1.1f);
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->ObjCount, total);
}

TEST_F(PuzzleGameTest, ADropOnACompletedPieceSendsTheDraggedOneBack) {
    Deal();
    auto* p = Away().front();
    auto* occupant = At(p->TargetTileX(), p->TargetTileY());
    Tap(p);
    Tap(occupant);
    Seconds(0.3f);
    ASSERT_EQ(p->State(), State::Completed);
    auto* other = Away().front();
    const int x = other->TileX(), y = other->TileY();
    // The cell belongs to a piece that is already home, so the swap is refused and both pieces
    // keep their places.
    Drop(other, p->GetTilePosition());
    EXPECT_EQ(other->TileX(), x);
    EXPECT_EQ(other->TileY(), y);
    EXPECT_EQ(At(p->TargetTileX(), p->TargetTileY()), p);
}

TEST_F(PuzzleGameTest, APictureThatFailsToLoadOffersTheWayBackWithTheEnergy) {
    qmtest::QuietLog quiet;
    Build();
    store_->ops.back()->Fail({"no such picture", false});
    Step(1);
    EXPECT_TRUE(puzzle->LoadFailed());
    EXPECT_FALSE(puzzle->PiecesReady());
    EXPECT_FALSE(puzzle->View()->StartButtonShown());
    // The button sits in a panel that the template leaves inactive, so being active in the
    // hierarchy shows that the failure opened the panel.
    auto* exit = activator_->ExitButton.Get(activator_.Get());
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->gameObject()->activeInHierarchy());
    auto profile = PlayerController::Instance()->PlayerInfo();
    // Read just before the press, so that the difference is exactly what leaving gives back: the
    // energy cost of this location.
    const int energy = profile->Energy();
    exit->OnUp.Raise(exit->gameObject());
    EXPECT_EQ(profile->Energy(), energy + UniversalController::GetLocationEnergyCost(location_));
}

TEST_F(PuzzleGameTest, APictureWithoutAClippedSpriteTakesTheSameWayBack) {
    qmtest::QuietLog quiet;
    Build();
    // This load succeeds, but the picture carries a plain sprite that cannot be cut into pieces.
    // It has to count as a failed load, or the player would be left without pieces and without a
    // way out.
    Load(R"({"name": "Flat", "components": [{"type": "AtlasSprite", "collection": "PuzzleLighthouse"}]})");
    EXPECT_TRUE(puzzle->LoadFailed());
    EXPECT_FALSE(puzzle->PiecesReady());
    EXPECT_TRUE(log_.Contains("has no clipped sprite"));
}

TEST_F(PuzzleGameTest, LevelRowsFollowTheStarsClamped) {
    PuzzleGameSettings settings;
    for (int n : {3, 4, 5}) settings.Settings.push_back({n, n, {}});
    // The star count is an index into the rows, clamped to their range: with three rows, 7 stars
    // take the last one (5 tiles) and -2 the first one (3 tiles).
    for (auto [stars, tiles] : {std::pair{0, 3}, {1, 4}, {2, 5}, {7, 5}, {-2, 3}})
        EXPECT_EQ(settings.LevelFor(stars).TilesX, tiles) << stars;
    EXPECT_EQ(PuzzleGameSettings().LevelFor(3).TilesX, 4) << "no rows: the defaults";
    EXPECT_EQ(PuzzleGameSettings().ScorePerMatch(), 10);
    EXPECT_EQ(PuzzleGameSettings().BonusTime(), 5.f);
}

TEST_F(PuzzleGameTest, TheShippedSettingsNodeIsThePuzzles) {
    auto* controller = PuzzleGameController::Instance();
    ASSERT_TRUE(controller);
    const auto settings = controller->Settings();
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->Settings.size(), 3u);
    // The picture comes from these lists, so a level whose row is empty would have nothing to
    // show.
    for (const auto& row : settings->Settings) EXPECT_FALSE(row.Sprites.empty());
}
