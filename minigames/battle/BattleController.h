#pragma once
// The memory-card battle against a map monster, in its least form: the map is loaded again as the battle's
// scene and the play is won a second after that load. The win stores the monster's drops (the guaranteed
// rewards and at most one chance reward), marks it beaten and returns to the map, where it dies and pays.
#include <memory>
#include <optional>
#include <string>

#include "ho/launch/IMiniGameController.h"
#include "platform/base/Event.h"
#include "town/npc/NPCData.h"

class MiniGameInfo;

namespace MiniGames::Battle {

class BattleController : public IMiniGameController {
public:
    static constexpr float WinDelay = 1;  // seconds of scaled time from the battle scene's load to the win

    ~BattleController() override;
    std::shared_ptr<MiniGameInfo> BaseInfo() override;
    bool SetBaseInfo(std::shared_ptr<MiniGameInfo> value) override;
    std::shared_ptr<MiniGameSettings> BaseSettings() override { return nullptr; }
    MiniGameActivatorBase* BaseActivator() override { return nullptr; }
    std::shared_ptr<LocationModel> Location() const override { return nullptr; }
    void MountLocation(const std::shared_ptr<LocationModel>&) override {}
    bool LaunchScene() override;
    std::string GetSceneName() const override;
    void Init() override {}

    // Fills the monster's drops, marks it beaten and leaves for the map; false when no monster is attacked.
    static bool Win(const std::shared_ptr<NPCData::NPCState>& monster);

private:
    std::shared_ptr<MiniGameInfo> info_;
    engine::Connection loaded_{};
};

}  // namespace MiniGames::Battle
