#pragma once
// The frame's controller of the pairs game: kind Pairs, settings "Settings.PairsSettings".
#include "PairsGameInfo.h"
#include "PairsGameSettings.h"
#include "minigames/frame/MiniGameController.h"

namespace MiniGames::Pairs {

class PairsGame;
class PairsGameActivator;

class PairsGameController
    : public MiniGameController<PairsGame, PairsGameInfo, PairsGameSettings, PairsGameActivator, PairsGameController> {
public:
    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Pairs; }
    std::optional<std::string> SettingsPath() const override { return PairsGameSettings::Path; }
};

}  // namespace MiniGames::Pairs
