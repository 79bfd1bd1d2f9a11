#pragma once
// The frame's controller of the memory-card battle: kind MemoryCards, settings "Settings.MemoryCardsSettings".
// A battle mounts no location.
#include "minigames/frame/MiniGameController.h"
#include "minigames/memorycards/MemoryCardsGameInfo.h"
#include "minigames/memorycards/MemoryCardsGameSettings.h"

namespace MiniGames::MemoryCards {

class MemoryCardsGame;
class MemoryCardsGameActivator;

class MemoryCardsGameController
    : public MiniGameController<MemoryCardsGame, MemoryCardsGameInfo, MemoryCardsGameSettings, MemoryCardsGameActivator,
                                MemoryCardsGameController> {
public:
    ::MiniGameType MiniGameType() const override { return ::MiniGameType::MemoryCards; }
    std::optional<std::string> SettingsPath() const override { return MemoryCardsGameSettings::Path; }
    void MountLocation(const std::shared_ptr<LocationModel>&) override {}
};

}  // namespace MiniGames::MemoryCards
