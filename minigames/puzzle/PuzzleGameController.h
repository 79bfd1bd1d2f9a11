#pragma once
// The frame's controller of the picture puzzle: kind Puzzle, settings "Settings.PuzzleSettings".
#include "PuzzleGameInfo.h"
#include "PuzzleGameSettings.h"
#include "minigames/frame/MiniGameController.h"

namespace MiniGames::Puzzle {

class PuzzleGame;
class PuzzleGameActivator;

class PuzzleGameController : public MiniGameController<PuzzleGame, PuzzleGameInfo, PuzzleGameSettings,
                                                       PuzzleGameActivator, PuzzleGameController> {
public:
    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Puzzle; }
    std::optional<std::string> SettingsPath() const override { return PuzzleGameSettings::Path; }
};

}  // namespace MiniGames::Puzzle
