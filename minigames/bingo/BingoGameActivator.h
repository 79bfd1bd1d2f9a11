#pragma once
// The activator of the bingo scene: it builds the BingoGame when the scene wakes.
#include "minigames/frame/MiniGameActivator.h"

namespace MiniGames::Bingo {

class BingoGame;

class BingoGameActivator : public MiniGameActivator<BingoGame> {
public:
    // The running bingo scene's activator; null outside one.
    static BingoGameActivator* Current();

    static void Describe(engine::Schema<BingoGameActivator>&) {}

protected:
    void CreateGame() override;
};

}  // namespace MiniGames::Bingo
