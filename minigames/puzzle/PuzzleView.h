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
    void ShowStartButton(bool show);
    bool StartButtonShown() const;
    engine::GameObject* StartButton() { return startButton.Get(this); }
    // Hides the button and deals.
    void OnStartButtonClick();

    static void Describe(engine::Schema<PuzzleView>& s) { s.Field("startButton", &PuzzleView::startButton); }

private:
    BaseGame::Link game;
    bool bound_ = false;
};

}  // namespace MiniGames::Puzzle
