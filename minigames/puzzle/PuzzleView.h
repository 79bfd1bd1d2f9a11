#pragma once
// The puzzle's part of its in-game panel: the start button that deals the pieces.
#include "core/scripts/SceneBehaviourEx.h"
#include "ho/game/BaseGame.h"
#include "platform/ui/UIFields.h"

namespace MiniGames::Puzzle {

class PuzzleGame;

class PuzzleView : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::GameObject> startButton;

    void Init(PuzzleGame* game);
    PuzzleGame* Game() const;
    // The game's wish: shown once the pieces exist, hidden by the deal.
    void ShowStartButton(bool show);
    // Keeps the button hidden whatever the game wishes (a tutorial message is open); released, the game's
    // wish shows again, so the deal never starts before the pieces exist.
    void HoldStartButton(bool hold);
    bool StartButtonShown() const;
    engine::GameObject* StartButton() { return startButton.Get(this); }
    // Hides the button and deals.
    void OnStartButtonClick();

    static void Describe(engine::Schema<PuzzleView>& s);

private:
    void Apply();

    BaseGame::Link game;
    bool bound_ = false;
    bool wanted_ = false;
    bool held_ = false;
};

}  // namespace MiniGames::Puzzle
