/*
 * Shows the start button only while it is wanted and not held. The two flags are kept apart and
 * combined in Apply, so releasing a hold restores the last request. A click hides the button and
 * starts the deal.
 */
#include "PuzzleView.h"

#include "PuzzleGame.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"

QM_COMPONENT(MiniGames::Puzzle::PuzzleView, "PuzzleView");

namespace MiniGames::Puzzle {

void PuzzleView::Init(PuzzleGame* g) {
    game = g;
    auto* button = startButton.Get(this);
    // A repeated Init changes the game but adds no second handler, which would shuffle twice per
    // click. If the button is missing, bound_ stays false and a later Init can still bind.
    if (!button || bound_) return;
    bound_ = true;
    engine::Ref<PuzzleView> self(this);
    engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
        if (auto* view = self.Get()) view->OnStartButtonClick();
    });
}

PuzzleGame* PuzzleView::Game() const { return static_cast<PuzzleGame*>(game.Get()); }

void PuzzleView::ShowStartButton(bool show) {
    wanted_ = show;
    Apply();
}

void PuzzleView::HoldStartButton(bool hold) {
    held_ = hold;
    Apply();
}

void PuzzleView::Apply() {
    if (auto* button = startButton.Get(this)) button->SetActive(wanted_ && !held_);
}

bool PuzzleView::StartButtonShown() const {
    // A hidden parent also makes this false, even when Apply has activated the button.
    auto* button = startButton.Get(this);
    return button && button->activeInHierarchy();
}

void PuzzleView::OnStartButtonClick() {
    ShowStartButton(false);
    if (auto* g = Game()) g->Shuffle();
}

}  // namespace MiniGames::Puzzle

void MiniGames::Puzzle::PuzzleView::Describe(engine::Schema<PuzzleView>& s) {
    s.Field("startButton", &PuzzleView::startButton);
}
