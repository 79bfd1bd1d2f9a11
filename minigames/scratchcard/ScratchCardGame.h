#pragma once
// One play of a scratch card. When the window opens, the card's prizes are shuffled: the first becomes the
// target T, the next two the fillers A and B, and a draw against T's Percentage decides the win. Each cell
// the player starts scratching takes the next prize of the sequence; the cell opens fully when the finger
// lifts. After `sequenceEnd` cells the rest open by themselves and the card wins (T is granted through the
// received-items window) or fails (the fail message).
#include <memory>
#include <vector>

#include "ScratchSequence.h"
#include "player/InventoryModel.h"

class ScratchCardItemModel;
class ScratchCardView;

namespace MiniGames::ScratchCard {

class Cell;

class ScratchCardGame {
public:
    enum class MiniGameState { Active = 0, GameWin = 1, GameFail = 2 };

    // The card must be playable (ScratchCardItemModel::Unplayable empty).
    ScratchCardGame(ScratchCardView* view, std::shared_ptr<ScratchCardItemModel> card);
    ~ScratchCardGame() { Dispose(); }
    void Dispose();

    float showMessageDelay = 1.f;  // scaled seconds from the last opened cell to the win window or fail message

    MiniGameState State() const { return state; }
    bool IsWin() const { return isWin; }
    int SequenceEnd() const { return sequenceEnd; }
    int SequenceIndex() const { return sequenceIndex; }
    const std::vector<InventoryModel::Item>& Sequence() const { return sequence; }
    const InventoryModel::Item& TargetItem() const { return targetItem; }
    Cell* ActiveCell() const { return activeCell; }

    void OnCellScratchStart(Cell* cell);
    void OnCellScratchFinish(Cell* cell);
    void OnCellOpen(Cell* cell);

private:
    void Win();
    void Fail();

    std::shared_ptr<ScratchCardItemModel> scratchCardItem;
    std::vector<InventoryModel::Item> items;
    InventoryModel::Item targetItem;
    std::vector<InventoryModel::Item> anotherItems;
    bool isWin = false;
    std::vector<InventoryModel::Item> sequence;
    int sequenceEnd = 0;
    MiniGameState state = MiniGameState::Active;
    ScratchCardView* view = nullptr;  // owns the game
    Cell* activeCell = nullptr;       // a cell of the view, which outlives the game's use of it
    int sequenceIndex = 0;
};

}  // namespace MiniGames::ScratchCard
