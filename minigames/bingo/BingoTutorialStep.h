#pragma once
// What the bingo game asks of its second tutorial step (the step lives with the tutorials, above the games):
// whether it is live, the tutorial cell it points at, showing itself when the tutorial ball stops, and the
// event that the player marked the cell.
#include "platform/base/Event.h"

namespace engine {
class GameObject;
}

namespace MiniGames::Bingo {

class CardCell;

class BingoTutorialStep {
public:
    virtual ~BingoTutorialStep() = default;
    virtual bool IsActive() const = 0;
    virtual void InitTutorialCell(CardCell* cell, engine::GameObject* target) = 0;
    virtual CardCell* Cell() const = 0;
    virtual void ShowTutorial() = 0;

    // The regular draw may start.
    engine::Event<> OnCompleted;

    // The step of the bingo scene that woke last; null when it has gone.
    static BingoTutorialStep* Instance() { return instance_; }

protected:
    static void SetInstance(BingoTutorialStep* step) { instance_ = step; }
    static void ClearInstance(BingoTutorialStep* step) {
        if (instance_ == step) instance_ = nullptr;
    }

private:
    static inline BingoTutorialStep* instance_ = nullptr;
};

}  // namespace MiniGames::Bingo
