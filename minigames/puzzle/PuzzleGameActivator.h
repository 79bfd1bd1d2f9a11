#pragma once
// The activator of the puzzle scene: it carries the piece template, the sepia look of unsolved pieces, the
// loading indicator and the exit button shown when the picture cannot be loaded, and builds the PuzzleGame.
#include <string>

#include "minigames/frame/MiniGameActivator.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

class InputSink;

namespace MiniGames::Puzzle {

class PuzzleGame;

class PuzzleGameActivator : public MiniGameActivator<PuzzleGame> {
public:
    std::string puzzleElementTemplate;  // resource path of the piece template
    engine::Color SepiaColor{0.44f, 0.26f, 0.08f, 1.f};
    float Saturate = 0.f;  // 0: full sepia for unsolved pieces, 1: full colour
    engine::ui::ObjectRef<engine::GameObject> Loading;
    engine::ui::ObjectRef<InputSink> ExitButton;

    // The running puzzle scene's activator; null outside one.
    static PuzzleGameActivator* Current();

    static void Describe(engine::Schema<PuzzleGameActivator>& s);

protected:
    void CreateGame() override;
};

}  // namespace MiniGames::Puzzle
