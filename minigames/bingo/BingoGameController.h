#pragma once
// The frame's controller of the bingo game: kind Bingo, settings "Settings.BingoSettings".
#include "BingoGameInfo.h"
#include "BingoGameSettings.h"
#include "minigames/frame/MiniGameController.h"

namespace MiniGames::Bingo {

class BingoGame;
class BingoGameActivator;

class BingoGameController
    : public MiniGameController<BingoGame, BingoGameInfo, BingoGameSettings, BingoGameActivator, BingoGameController> {
public:
    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Bingo; }
    std::optional<std::string> SettingsPath() const override { return BingoGameSettings::Path; }
};

}  // namespace MiniGames::Bingo
