#pragma once
// The frame's controller of mahjong: kind Mahjong, settings "Settings.MahjongSettingsModel". Mounting a
// location chooses its layout: the location record's own, or one drawn by its mastery stars.
#include <memory>
#include <optional>
#include <string>

#include "MahjongInfo.h"
#include "minigames/MahjongSettingsModel.h"
#include "minigames/frame/MiniGameController.h"

class MahjongGame;
class MahjongGameActivator;

class MahjongController : public MiniGameController<MahjongGame, MahjongInfo, MahjongSettingsModel,
                                                    MahjongGameActivator, MahjongController> {
public:
    int howMuchObjectsArePlaying = -1;  // -1 until computed

    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Mahjong; }
    std::optional<std::string> SettingsPath() const override { return MahjongSettingsModel::Path; }
    void MountLocation(const std::shared_ptr<LocationModel>& location) override;
    // Pairs of the play: half the tiles once the board is loaded, else the skill level's count; cached.
    int HowMuchObjectsArePlaying();
    // The layout a location record names, or one drawn by its mastery when it names RandomLayoutName.
    std::string ChooseLayout(const std::string& recordLayout, int masteryPoints);
};
