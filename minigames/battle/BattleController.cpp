/*
 * Carries a battle from launch to win without any play: LaunchScene subscribes to the level-loaded
 * event and asks for the map level, the handler looks up the attacked monster and schedules Win,
 * and Win writes the result into the monster's state and leaves the battle. The monster comes from
 * the map controller and is the only thing passed on to the delayed win. Static initialisation
 * registers the class with the mini-game factory.
 */
#include "minigames/battle/BattleController.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "ho/launch/MiniGameInfo.h"
#include "ho/launch/UniversalController.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"
#include "town/map/MapController.h"
#include "town/npc/NPCModel.h"

namespace MiniGames::Battle {

namespace {
[[maybe_unused]] const bool registered =
    MiniGameControllerFactory::Register(MiniGameType::MemoryCards, [] { return std::make_shared<BattleController>(); });

std::shared_ptr<NPCData::NPCState> Attacked() {
    return MapController::IsExists() ? MapController::Instance()->attackedMonster : nullptr;
}
}  // namespace

// The level handler captures a bare this, so it must be gone before the controller is.
BattleController::~BattleController() { LevelsManager::OnLevelLoaded.Remove(loaded_); }

std::shared_ptr<MiniGameInfo> BattleController::BaseInfo() {
    // The info is made on first request, so a caller gets an object even when none was set or null
    // was.
    if (!info_) info_ = std::make_shared<MiniGameInfo>();
    return info_;
}

bool BattleController::SetBaseInfo(std::shared_ptr<MiniGameInfo> value) {
    info_ = std::move(value);
    return true;
}

std::string BattleController::GetSceneName() const { return UniversalController::MapLevel; }

bool BattleController::LaunchScene() {
    auto* levels = InstancesManager::LevelsManager();
    if (!levels) return false;
    // The win waits for the battle scene, so the launcher sees the same level changes as with a real one.
    LevelsManager::OnLevelLoaded.Remove(loaded_);
    // The handler is added before the load is requested, so the event is caught even if it comes
    // during GoTo.
    loaded_ = LevelsManager::OnLevelLoaded.Add([this] {
        // The handler serves one load only; otherwise every later level load would start another
        // battle.
        LevelsManager::OnLevelLoaded.Remove(loaded_);
        loaded_ = {};
        const auto monster = Attacked();
        engine::Debug::Log("Battle against " +
                           (monster ? monster->NPCName + "_" + std::to_string(monster->ID) : std::string("(none)")) +
                           " started");
        // The delayed call holds the monster's shared pointer and not this, so the win does not
        // need the controller to live that long.
        engine::TweenEngine::delayedCall(WinDelay, [monster] { Win(monster); });
    });
    return levels->GoTo(UniversalController::MapLevel) || levels->ReloadLevel();
}

bool BattleController::Win(const std::shared_ptr<NPCData::NPCState>& monster) {
    // A missing monster and a monster without a model take the same way out.
    const auto node = monster ? monster->Model() : nullptr;
    if (!node) {
        engine::Debug::LogError("Battle: no attacked monster; back to the map without a win");
        if (MapController::IsExists()) MapController::Instance()->ExitMonsterBattle();
        return false;
    }
    std::vector<NPCData::DropData> drops;
    for (const auto& item : node->GetGuarantiedRewards(monster.get()))
        if (item) drops.push_back({item->ItemName, item->Count});
    if (const auto extra = node->GetAdditionalRandomReward(monster.get()))
        drops.push_back({extra->ItemName, extra->Count});
    // The new list replaces the old one as a whole. It and the state below must be written before
    // ExitMonsterBattle hands control back to the map.
    monster->DropList = std::move(drops);
    monster->MonsterState = MonsterState::UnderAttack;
    engine::Debug::Log("Battle against " + monster->NPCName + "_" + std::to_string(monster->ID) + " won");
    MapController::Instance()->ExitMonsterBattle();
    return true;
}

}  // namespace MiniGames::Battle
