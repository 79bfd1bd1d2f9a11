#pragma once
// The battle scene's activator: the figures' roots, the stun effect, the card template and the board
// templates (kept outside the activator, each named by its object). It builds the MemoryCardsGame when the
// scene wakes, places the chosen board under itself, and once started sets up the player's figure.
#include <string>
#include <vector>

#include "minigames/frame/MiniGameActivator.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"

namespace MiniGames::MemoryCards {

class Board;
class Card;
class MemoryCardsGame;

class MemoryCardsGameActivator : public MiniGameActivator<MemoryCardsGame> {
public:
    static constexpr float PlayerFigureScale = 0.8f;

    engine::ui::ObjectRef<engine::GameObject> MonsterRoot, PlayerRoot;
    engine::ui::ObjectRef<engine::GameObject> charachterStun;  // off until the player is beaten
    engine::ui::ObjectRef<Card> cardTemplate;
    std::vector<engine::ui::ObjectRef<MemoryCards::Board>> layouts;

    // The running battle's activator; null outside one.
    static MemoryCardsGameActivator* Current();

    // A copy of the template named `name` under this activator at its Offset, dealt; null (logged) when no
    // template has that name. Boards placed before are destroyed first.
    MemoryCards::Board* LoadBoard(const std::string& name);
    // Destroys every board under this activator, inactive ones included.
    void ClearBoard();
    MemoryCards::Board* PlacedBoard() const { return board_.Get(); }
    // Whether a template of that name is there.
    bool HasLayout(const std::string& name) const;

    static void Describe(engine::Schema<MemoryCardsGameActivator>& s);

protected:
    void CreateGame() override;
    void Start() override;

private:
    engine::Routine PlaceFigure();
    engine::Ref<MemoryCards::Board> board_;
};

}  // namespace MiniGames::MemoryCards
