/*
 * Deals numbers to a grid of 25 cells and turns their marks into a completed card. Init has to
 * succeed first, because it fills the grid and subscribes to the cells. Each new mark reaches
 * OnCellSelect, which calls FindFigure; a hit runs through ShowLine and ShowBingoAnimation, which
 * finishes the cells, before OnFigureFound is raised. The flag isFigureFound makes this path run
 * once per card. Taps arrive separately at OnCellClick, after the cell has settled whether the tap
 * marked it.
 */
#include "Card.h"

#include "core/text/Randomizer.h"
#include "ho/HOSounds.h"
#include "platform/base/Log.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/widgets/UISprite.h"

QM_COMPONENT(MiniGames::Bingo::Card, "BingoCard");

namespace MiniGames::Bingo {

using engine::TweenEngine;

bool Card::Init(bool tutorialCard) {
    isTutorialCard = tutorialCard;
    cellsList = gameObject()->GetComponentsInChildren<CardCell>(true);
    // The grid arithmetic below and the line searches rely on this exact count; without it the
    // grid pointers stay null.
    if (cellsList.size() != static_cast<std::size_t>(CountX * CountY)) {
        engine::Debug::LogError("Bingo: the card template holds " + std::to_string(cellsList.size()) +
                                " cells, not 25");
        return false;
    }
    // Children are taken row by row: index 7 lands in column 7 % 5 = 2, row 7 / 5 = 1.
    for (std::size_t i = 0; i < cellsList.size(); ++i) cells[i % CountX][i / CountX] = cellsList[i];
    for (int c = 0; c < CountX; ++c) {
        // Drawing from a shrinking pool keeps a column free of duplicates. In column 2 a drawn v
        // of 0..14 becomes 31..45.
        std::vector<int> pool;
        for (int v = 0; v < NumInColumn; ++v) pool.push_back(v);
        for (int r = 0; r < CountY; ++r) {
            // The upper bound has to be exclusive, since the result is used directly as an index
            // into the pool.
            const int at = Randomizer::GetRandValue(0, static_cast<int>(pool.size()));
            const int v = pool[static_cast<std::size_t>(at)];
            pool.erase(pool.begin() + at);
            CardCell* cell = cells[c][r];
            cell->Init(v + NumInColumn * c + 1, c, r, isTutorialCard && c == 4 && r == 2);
            cell->OnClicked.Add(this, &Card::OnCellClick);
            cell->OnSelected.Add(this, &Card::OnCellSelect);
        }
    }
    return true;
}

// Empty when the card does not hold 25 cells. The numbers are returned whether or not their cells
// are marked.
std::vector<int> Card::GetWinNumbers() const {
    std::vector<int> out;
    if (cellsList.size() != static_cast<std::size_t>(CountX * CountY)) return out;
    const int r = Randomizer::GetRandValue(0, 12);
    for (int k = 0; k < 5; ++k) {
        // r 0..4 picks a row, 5..9 a column, 10 the falling diagonal and 11 the rising one; r = 7
        // reads column 2 from top to bottom.
        const CardCell* cell = r < 5 ? cells[k][r] : r < 10 ? cells[r - 5][k] : r == 10 ? cells[k][k] : cells[4 - k][k];
        out.push_back(cell->Number());
    }
    return out;
}

std::vector<CardCell*> Card::GetFreeCells() const {
    std::vector<CardCell*> out;
    for (auto* c : cellsList)
        if (!c->IsSelected()) out.push_back(c);
    return out;
}

bool Card::IsShaking() const { return shakeTweenId >= 0 && TweenEngine::isTweening(shakeTweenId); }

void Card::OnCellClick(CardCell* cell) {
    // Raised before the checks, so listeners also hear of taps that shake the card. A tap that
    // marked its cell finds IsSelected already true here and causes no shake.
    OnCellClicked.Raise(cell);
    if (!cell || cell->IsSelected() || IsShaking()) return;
    // The rest position is read only while no shake runs; reading it mid-shake would make a
    // displaced position the new base.
    const engine::Vector3 at = transform()->localPosition();
    shakeTweenId = TweenEngine::moveLocal(gameObject(), {at.x, 10.f, at.z}, 0.25f)
                       .setEase(engine::EaseType::easeShake)
                       .setRepeat(2)
                       .setOnComplete([self = engine::Ref<Card>(this)] {
                           if (auto* card = self.Get()) card->shakeTweenId = -1;
                       })
                       .uniqueId();
}

void Card::OnCellSelect(CardCell* cell) {
    // Listeners run before the line search, so for the completing mark they still see
    // IsFigureFound() as false.
    OnCellSelected.Raise(cell);
    if (isFigureFound || !FindFigure()) return;
    isFigureFound = true;
    OnFigureFound.Raise(this);
    // By now the line is shown and the cells are finished; switching off the colliders stops
    // further taps at the source.
    for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
    for (auto* c : cellsList) c->FinishHint();
}

// Not a plain query: a hit places the mark, starts the celebration and finishes the cells. It does
// not set isFigureFound itself, so OnCellSelect checks that flag before calling.
bool Card::FindFigure() {
    if (cellsList.size() != static_cast<std::size_t>(CountX * CountY)) return false;
    auto marked = [this](int c, int r) { return cells[c][r]->IsSelected(); };
    for (int c = 0; c < CountX; ++c) {
        bool all = true;
        for (int r = 0; r < CountY && all; ++r) all = marked(c, r);
        if (all) {
            // Offset from the middle column: column 0 gives -130, column 2 gives 0, column 4 gives
            // 130.
            ShowLine(Figure::Vertical, {CellSizeX * c - 2 * CellSizeX, 0, 0});
            return true;
        }
    }
    for (int r = 0; r < CountY; ++r) {
        bool all = true;
        for (int c = 0; c < CountX && all; ++c) all = marked(c, r);
        if (all) {
            // Rows count downwards while y grows upwards: row 0 gives 130, row 4 gives -130.
            ShowLine(Figure::Horizontal, {0, 2 * CellSizeY - CellSizeY * r, 0});
            return true;
        }
    }
    bool falling = true, rising = true;
    for (int k = 0; k < 5; ++k) {
        falling = falling && marked(k, k);
        rising = rising && marked(4 - k, k);
    }
    if (falling) {
        ShowLine(Figure::FallingDiagonal, {});
        return true;
    }
    if (rising) {
        ShowLine(Figure::RisingDiagonal, {});
        return true;
    }
    return false;
}

void Card::ShowLine(Figure f, engine::Vector3 at) {
    // Recorded even when no mark object is linked, so FoundFigure() and FigurePosition() still
    // tell the result.
    figure = f;
    figurePosition = at;
    engine::GameObject* mark = f == Figure::Vertical          ? verticalLine.Get(this)
                               : f == Figure::Horizontal      ? horizontalLine.Get(this)
                               : f == Figure::FallingDiagonal ? diagonalLine1.Get(this)
                                                              : diagonalLine2.Get(this);
    if (mark) {
        // The parent is set first because the position that follows is local to `center`.
        if (auto* parent = center.Get(this)) mark->transform()->SetParent(parent, false);
        mark->transform()->SetLocalPosition(at);
        mark->SetActive(true);
    }
    ShowBingoAnimation();
}

void Card::ShowBingoAnimation() {
    if (auto* animator = GetComponent<engine::ClipAnimator>()) animator->SetBool(AnimationFlag, true);
    TweenEngine::delayedCall(gameObject(), 0.5f, [] { HOSounds::Play("Bingo"); });
    auto seq = TweenEngine::sequence();
    seq->append(0.5f);
    const char* names[] = {"Firecracker-04-A", "Firecracker-03-B", "Firecracker-1-C", "Firecracker-04-A",
                           "Firecracker-03-B"};
    // Pauses before each sound, on top of the initial half second: they play at about 0.5, 0.66,
    // 0.81, 0.96 and 1.11 seconds.
    const float gaps[] = {0.f, 0.16f, 0.15f, 0.15f, 0.15f};
    for (int i = 0; i < 5; ++i) {
        if (gaps[i] > 0) seq->append(gaps[i]);
        seq->append(gameObject(), [name = std::string(names[i])] { HOSounds::Play(name); });
    }
    if (auto* back = background.Get(this)) {
        TweenEngine::value(back->gameObject(), back->color(), completedColor, 1.f)
            .setOnUpdate([ref = engine::Ref<engine::ui::UISprite>(back)](engine::Color v) {
                if (auto* s = ref.Get()) s->SetColor(v);
            });
    }
    // Unmarked cells are finished too, which makes a mark still scheduled for one of them do
    // nothing when it fires.
    for (auto* c : cellsList) c->FinishAnimation(completedColor);
}

void Card::OnDestroy() {
    if (shakeTweenId >= 0) TweenEngine::cancel(shakeTweenId);
    shakeTweenId = -1;
}

}  // namespace MiniGames::Bingo

void MiniGames::Bingo::Card::Describe(engine::Schema<Card>& s) {
    s.Field("center", &Card::center)
        .Field("background", &Card::background)
        .Field("completedColor", &Card::completedColor)
        .Field("angleLine", &Card::angleLine)
        .Field("diagonalLine1", &Card::diagonalLine1)
        .Field("diagonalLine2", &Card::diagonalLine2)
        .Field("horizontalLine", &Card::horizontalLine)
        .Field("verticalLine", &Card::verticalLine);
}
