#pragma once
// A 5 x 5 bingo card. Column c deals five distinct numbers of 15c + 1 .. 15c + 15 in random row order; the
// first complete column, row or diagonal completes the card: its line mark shows, the celebration plays,
// the cells finish and the colliders go off. A wrong tap shakes the card.
#include <string>
#include <vector>

#include "CardCell.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

namespace engine {
class ClipAnimator;
}

namespace MiniGames::Bingo {

class Card : public SceneBehaviourEx {
public:
    static constexpr int CountX = 5, CountY = 5, NumInColumn = 15;
    static constexpr float CellSizeX = 65.f, CellSizeY = 65.f;
    static inline const std::string AnimationFlag = "BingoAnimation";

    enum class Figure { None, Vertical, Horizontal, FallingDiagonal, RisingDiagonal };

    engine::Event<Card*> OnFigureFound;
    engine::Event<CardCell*> OnCellClicked;
    engine::Event<CardCell*> OnCellSelected;

    engine::ui::ObjectRef<engine::Transform> center;
    engine::ui::ObjectRef<engine::ui::UISprite> background;
    engine::Color completedColor{1, 0.85f, 0.3f, 1};
    // Line marks placed under `center`, hidden until the card completes; the angle mark is art only.
    engine::ui::ObjectRef<engine::GameObject> angleLine, diagonalLine1, diagonalLine2, horizontalLine, verticalLine;

    // Deals the card; false, logged, when the card does not hold exactly 25 cells.
    bool Init(bool isTutorialCard);
    // The numbers of one line chosen uniformly among the 12.
    std::vector<int> GetWinNumbers() const;
    // The unmarked cells in child order.
    std::vector<CardCell*> GetFreeCells() const;

    bool IsFigureFound() const { return isFigureFound; }
    bool IsTutorialCard() const { return isTutorialCard; }
    const std::vector<CardCell*>& Cells() const { return cellsList; }
    CardCell* At(int column, int row) const { return cells[column][row]; }
    // The line found, and where its mark was placed under `center`.
    Figure FoundFigure() const { return figure; }
    engine::Vector3 FigurePosition() const { return figurePosition; }
    bool IsShaking() const;

    // Searches the lines in order (columns, rows, falling, rising diagonal); the first hit is shown.
    bool FindFigure();

    static void Describe(engine::Schema<Card>& s);

protected:
    void OnDestroy() override;

private:
    void OnCellClick(CardCell* cell);
    void OnCellSelect(CardCell* cell);
    void ShowLine(Figure f, engine::Vector3 at);
    void ShowBingoAnimation();

    std::vector<CardCell*> cellsList;
    CardCell* cells[CountX][CountY] = {};
    bool isFigureFound = false, isTutorialCard = false;
    int shakeTweenId = -1;
    Figure figure = Figure::None;
    engine::Vector3 figurePosition;
};

}  // namespace MiniGames::Bingo
