/*
 * Checks the bingo card without a surrounding game: how it deals numbers, picks a line to win
 * with, recognises a finished line and reacts to taps. Each test builds a bare card in code, seeds
 * the randomizer where the deal matters, calls Init and then marks cells directly or clicks them.
 * Completing a line is the turning point: the card reports the figure, shows one line mark,
 * switches its colliders off and ignores later marks and pulses. Sounds are observed through a
 * static event that the fixture joins and leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/text/Randomizer.h"
#include "ho/HOSounds.h"
#include "minigames/bingo/Card.h"
#include "minigames/bingo/CardCell.h"
#include "platform/engine/physics/Collider.h"
#include "support/TestSupport.h"

namespace {

using MiniGames::Bingo::Card;
using MiniGames::Bingo::CardCell;
using Figure = Card::Figure;

// A card of 25 bare cells with a box collider each and the five line marks under its centre.
struct BareCard {
    engine::GameObject* root = nullptr;
    Card* card = nullptr;
    explicit BareCard(int cells = 25) {
        root = engine::GameObject::Create("Card");
        card = root->AddComponent<Card>();
        auto* center = engine::GameObject::Create("Center", root->transform());
        card->center.Set(center->transform());
        // The line marks start inactive, so an active one later shows that the card itself
        // switched it on.
        auto mark = [&](const char* name) {
            auto* go = engine::GameObject::Create(name, center->transform());
            go->SetActive(false);
            return go;
        };
        card->verticalLine.Set(mark("Vertical"));
        card->horizontalLine.Set(mark("Horizontal"));
        card->diagonalLine1.Set(mark("Falling"));
        card->diagonalLine2.Set(mark("Rising"));
        // Creation order decides a cell's place: child i becomes column i % 5 and row i / 5. Cell
        // 7 is therefore column 2, row 1.
        for (int i = 0; i < cells; ++i) {
            auto* go = engine::GameObject::Create("Cell" + std::to_string(i), root->transform());
            go->AddComponent<CardCell>();
            go->AddComponent<engine::BoxCollider>();
        }
    }
    // The tree is removed at once and not at the end of a frame, because several tests build a new
    // card in each turn of a loop.
    ~BareCard() { engine::GameObject::DestroyImmediate(root); }
    // Marks the cell directly and skips OnClick, which would need a drawn number to accept the
    // tap.
    void Mark(int c, int r) const { card->At(c, r)->SetSelection(true, "", "Stamp"); }
    // One enabled collider is enough for true, so false means that the whole card is closed to
    // taps.
    bool CollidersOn() const {
        for (auto* col : root->GetComponentsInChildren<engine::Collider>(true))
            if (col->enabled()) return true;
        return false;
    }
};

class BingoCardTest : public qmtest::AppTest {
protected:
    BingoCardTest() {
        // The handler captures this fixture, so it must be removed in the destructor, or the
        // static event would later call into a destroyed object.
        sounds = HOSounds::OnPlayed.Add([this](const std::string& name) { played.push_back(name); });
    }
    ~BingoCardTest() override { HOSounds::OnPlayed.Remove(sounds); }
    std::vector<std::string> played;
    engine::Connection sounds;
};

}  // namespace

TEST_F(BingoCardTest, EveryDealHoldsDistinctNumbersOfItsColumnsRangeAndOneTutorialCell) {
    for (int seed = 1; seed <= 40; ++seed) {
        Randomizer::InitState(seed);
        BareCard c;
        // Even seeds deal with the tutorial cell and odd ones without, so both kinds get twenty
        // deals.
        const bool tutorial = seed % 2 == 0;
        ASSERT_TRUE(c.card->Init(tutorial));
        std::set<int> seen;
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 5; ++row) {
                const CardCell* cell = c.card->At(col, row);
                EXPECT_EQ(cell->X(), col);
                EXPECT_EQ(cell->Y(), row);
                // Each column owns fifteen numbers: column 0 holds 1 to 15, column 2 holds 31 to
                // 45 and column 4 holds 61 to 75.
                EXPECT_GE(cell->Number(), 15 * col + 1) << "seed " << seed;
                EXPECT_LE(cell->Number(), 15 * col + 15) << "seed " << seed;
                seen.insert(cell->Number());
                EXPECT_EQ(cell->IsTutorialCell(), tutorial && col == 4 && row == 2);
            }
        EXPECT_EQ(seen.size(), 25u) << "no number twice, no free centre; seed " << seed;
        // Children run row by row from the top left.
        EXPECT_EQ(c.card->Cells()[7], c.card->At(2, 1));
    }
}

TEST_F(BingoCardTest, ATemplateWithoutTwentyFiveCellsIsRefused) {
    // One cell short, Init fails, and the later calls must still cope: no win numbers and no
    // figure.
    BareCard c(24);
    EXPECT_FALSE(c.card->Init(false));
    EXPECT_TRUE(c.card->GetWinNumbers().empty());
    EXPECT_FALSE(c.card->FindFigure());
}

TEST_F(BingoCardTest, WinNumbersAreOneWholeLine) {
    Randomizer::InitState(3);
    BareCard c;
    ASSERT_TRUE(c.card->Init(false));
    // Gathers the twelve possible lines: five rows, five columns and two diagonals. The vectors
    // are compared in order, so rows run left to right, columns top to bottom, and the rising
    // diagonal starts at the top right.
    std::vector<std::vector<int>> lines;
    for (int k = 0; k < 5; ++k) {
        std::vector<int> row, col;
        for (int i = 0; i < 5; ++i) {
            row.push_back(c.card->At(i, k)->Number());
            col.push_back(c.card->At(k, i)->Number());
        }
        lines.push_back(row);
        lines.push_back(col);
    }
    std::vector<int> falling, rising;
    for (int k = 0; k < 5; ++k) {
        falling.push_back(c.card->At(k, k)->Number());
        rising.push_back(c.card->At(4 - k, k)->Number());
    }
    lines.push_back(falling);
    lines.push_back(rising);
    std::set<std::vector<int>> drawn;
    // With twelve lines, 600 draws give each about fifty chances if the choice is even, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 600; ++i) {
        const auto w = c.card->GetWinNumbers();
        EXPECT_NE(std::find(lines.begin(), lines.end(), w), lines.end());
        drawn.insert(w);
    }
    EXPECT_EQ(drawn.size(), 12u) << "every line comes up";
}

TEST_F(BingoCardTest, FindFigureShowsTheFirstLineInOrderAtItsPlace) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> marks;
        Figure figure;
        engine::Vector3 at;
    };
    std::vector<Case> cases;
    for (int c = 0; c < 5; ++c) {
        // Cells lie 65 units apart around the centre, so columns 0 to 4 put the vertical mark at x
        // -130, -65, 0, 65 and 130.
        Case k{"column", {}, Figure::Vertical, {65.f * c - 130, 0, 0}};
        for (int r = 0; r < 5; ++r) k.marks.push_back({c, r});
        cases.push_back(k);
    }
    for (int r = 0; r < 5; ++r) {
        // Rows count downwards while y grows upwards: row 0 is at y 130 and row 4 at -130.
        Case k{"row", {}, Figure::Horizontal, {0, 130 - 65.f * r, 0}};
        for (int c = 0; c < 5; ++c) k.marks.push_back({c, r});
        cases.push_back(k);
    }
    {
        // Column 2 and row 3 cross at (2, 3), marked last: only the vertical mark.
        Case k{"crossing", {}, Figure::Vertical, {0, 0, 0}};
        // The shared cell is left out of both loops, so that its mark completes column and row in
        // the same moment and the order of the search decides.
        for (int i = 0; i < 5; ++i)
            if (i != 3) k.marks.push_back({2, i});
        for (int i = 0; i < 5; ++i)
            if (i != 2) k.marks.push_back({i, 3});
        k.marks.push_back({2, 3});
        cases.push_back(k);
    }
    {
        Case k{"rising", {}, Figure::RisingDiagonal, {0, 0, 0}};
        for (int i = 0; i < 5; ++i) k.marks.push_back({4 - i, i});
        cases.push_back(k);
    }
    {
        // Both diagonals share the centre, marked last: the falling one wins.
        Case k{"both diagonals", {}, Figure::FallingDiagonal, {0, 0, 0}};
        for (int i = 0; i < 5; ++i)
            if (i != 2) {
                k.marks.push_back({i, i});
                k.marks.push_back({4 - i, i});
            }
        k.marks.push_back({2, 2});
        cases.push_back(k);
    }
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Randomizer::InitState(5);
        BareCard c;
        ASSERT_TRUE(c.card->Init(false));
        int found = 0;
        c.card->OnFigureFound.Add([&](Card*) { ++found; });
        // Marks all cells but the last. The card must stay open and silent until then, which shows
        // that four cells of a line are not enough.
        for (std::size_t i = 0; i + 1 < k.marks.size(); ++i) c.Mark(k.marks[i].first, k.marks[i].second);
        EXPECT_EQ(found, 0);
        EXPECT_TRUE(c.CollidersOn());
        c.Mark(k.marks.back().first, k.marks.back().second);
        EXPECT_EQ(found, 1);
        EXPECT_TRUE(c.card->IsFigureFound());
        EXPECT_EQ(c.card->FoundFigure(), k.figure);
        const auto at = c.card->FigurePosition();
        EXPECT_FLOAT_EQ(at.x, k.at.x);
        EXPECT_FLOAT_EQ(at.y, k.at.y);
        EXPECT_FALSE(c.CollidersOn()) << "a complete card takes no taps";
        int shown = 0;
        for (const char* name : {"Vertical", "Horizontal", "Falling", "Rising"})
            if (c.root->transform()->Find(std::string("Center/") + name)->gameObject()->activeSelf()) ++shown;
        // Exactly one mark may show, even where the last cell finished two lines.
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(BingoCardTest, ACompleteCardIgnoresPendingToolMarksAndPulses) {
    Randomizer::InitState(9);
    BareCard c;
    ASSERT_TRUE(c.card->Init(false));
    CardCell* later = c.card->At(4, 4);
    CardCell* pulsing = c.card->At(3, 4);
    // The selection is due in half a second, but the card is completed before any frame runs, so
    // it is still pending at that moment.
    later->SheduleSelection(0.5f, "Firecracker-04-A");
    pulsing->StartHinit();
    EXPECT_TRUE(pulsing->IsHint());
    for (int r = 0; r < 5; ++r) c.Mark(0, r);
    ASSERT_TRUE(c.card->IsFigureFound());
    EXPECT_FALSE(pulsing->IsHint()) << "the pulse ends with the card";
    // Twenty frames of 0.1 make two seconds, well past the half second of both the pending mark
    // and the celebration.
    Frames(20, 0.1f);
    EXPECT_FALSE(later->IsSelected());
    // A pulse asked for after the end must not start either.
    pulsing->StartHinit();
    EXPECT_FALSE(pulsing->IsHint());
    // The celebration: "Bingo" and the firecrackers after half a second.
    EXPECT_NE(std::find(played.begin(), played.end(), "Bingo"), played.end());
    EXPECT_EQ(std::count(played.begin(), played.end(), "Firecracker-04-A"), 2);
}

TEST_F(BingoCardTest, AWrongTapShakesOnceAndAMarkedCellIgnoresTaps) {
    Randomizer::InitState(2);
    BareCard c;
    ASSERT_TRUE(c.card->Init(false));
    std::vector<CardCell*> clicked;
    c.card->OnCellClicked.Add([&](CardCell* cell) { clicked.push_back(cell); });
    CardCell* cell = c.card->At(1, 1);
    cell->OnClick();  // no game: nothing is drawn
    EXPECT_FALSE(cell->IsSelected());
    // The click is reported to listeners even though the cell stays unmarked and the card shakes.
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_TRUE(c.card->IsShaking());
    Frames(1, 0.1f);
    const float midShake = c.root->transform()->localPosition().y;
    cell->OnClick();
    EXPECT_EQ(clicked.size(), 2u);
    Frames(1, 0.1f);
    EXPECT_TRUE(c.card->IsShaking()) << "not restarted";
    Frames(10, 0.1f);
    EXPECT_FALSE(c.card->IsShaking());
    // The card must come back to its starting height, otherwise repeated wrong taps would let it
    // drift.
    EXPECT_NEAR(c.root->transform()->localPosition().y, 0.f, 1e-3f);
    (void)midShake;

    c.Mark(2, 2);
    // Empties the earlier clicks, so that the next check sees only the tap on the marked cell,
    // which is neither reported nor answered with a shake.
    clicked.clear();
    c.card->At(2, 2)->OnClick();
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(c.card->IsShaking());
}
