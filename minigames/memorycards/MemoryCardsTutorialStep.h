#pragma once
// What the battle asks of the first memory-card tutorial step on its activator (the step lives with the
// tutorials, above the games): whether its stage is still open, which makes the battle a tutorial one.
namespace MiniGames::MemoryCards {

class MemoryCardsTutorialStep {
public:
    virtual ~MemoryCardsTutorialStep() = default;
    virtual bool StageOpen() const = 0;
};

}  // namespace MiniGames::MemoryCards
