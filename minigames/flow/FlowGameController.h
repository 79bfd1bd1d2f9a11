#pragma once
// The frame's controller of the flow game: kind Flow, settings "Settings.FlowSettings".
#include "FlowGameInfo.h"
#include "FlowGameSettings.h"
#include "minigames/frame/MiniGameController.h"

namespace MiniGames::Flow {

class FlowGame;
class FlowGameActivator;

class FlowGameController
    : public MiniGameController<FlowGame, FlowGameInfo, FlowGameSettings, FlowGameActivator, FlowGameController> {
public:
    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Flow; }
    std::optional<std::string> SettingsPath() const override { return FlowGameSettings::Path; }
};

}  // namespace MiniGames::Flow
