// The player controller's level-ups: every level reached is paid once, in ascending order, through its
// congratulation window in play, or at once in a tool run.
#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "player/PlayerController.h"
#include "player/StartUpWindows.h"
#include "player/drops/DropController.h"

void PlayerController::playerInfo_OnLevelChanged() {
    if (engine::Application::isPlaying()) {
        // A chain already open takes this level in; a new chain asks for a rating once its last closes.
        if (!congratulationChainOpen_) ShowCongratulationWindowsIfNeeded([this] { ProcessRateMeWindow(); });
        return;
    }
    const auto settings = playerInfo->Settings();
    // Without settings the stored level stands in for one worked out from experience.
    const int to = settings ? settings->GetLevelForXP(playerInfo->Experience()) : playerInfo->Level();
    const auto& passed = playerInfo->LevelsArePassed();
    // The list is kept sorted, so its last entry is the highest level paid; an empty list counts
    // as level 1, which earns nothing. With 2 and 3 paid and level 5 reached, the loop pays 4 and
    // 5.
    const int from = (passed.empty() ? 1 : passed.back()) + 1;
    for (int level = from; level <= to; ++level) ApplyLevelUpReward(level);
}

void PlayerController::ApplyLevelUpReward(int level) {
    auto levels = playerInfo->LevelsArePassed();
    // Makes the call repeatable: a level asked for twice is paid once.
    if (std::find(levels.begin(), levels.end(), level) != levels.end()) {
        engine::Debug::LogError("The reward of level " + std::to_string(level) + " was paid already; not again");
        return;
    }
    if (const auto settings = playerInfo->Settings()) {
        const int coins = settings->LevelCompleteRewardCoins();
        const int energy = settings->LevelCompleteRewardEnergy();
        const int crystals = settings->LevelCompleteRewardCrystalls();
        // In play DropController shows the reward as drops; otherwise the balances are changed
        // right here.
        if (engine::Application::isPlaying()) {
            auto* drops = DropController::Instance();
            using Origin = ResourceAnalytics::ItemType;
            drops->AddAndShowDrop(CoinsResource, coins, Origin::NewExpLevel, "");
            drops->AddAndShowDrop(EnergyResource, energy, Origin::NewExpLevel, "");
            drops->AddAndShowDrop(CrystalsResource, crystals, Origin::NewExpLevel, "");
        } else {
            playerInfo->SetCoins(AddSaturated(playerInfo->Coins(), coins, CoinsResource));
            playerInfo->SetEnergy(AddSaturated(playerInfo->Energy(), energy, EnergyResource));
            playerInfo->SetCrystals(AddSaturated(playerInfo->Crystals(), crystals, CrystalsResource));
        }
    } else {
        engine::Debug::LogError("No " + PlayerSettingsModel::Path + ": level " + std::to_string(level) +
                                " is marked passed without a reward");
    }
    // Reached without settings too, so the level is not asked for again. Sorting is what lets
    // playerInfo_OnLevelChanged trust the last entry when windows close out of order.
    levels.push_back(level);
    std::sort(levels.begin(), levels.end());
    playerInfo->SetLevelsArePassed(std::move(levels));
}

// In play a level is paid when its window closes, not when it is reached. Other kinds of window
// are ignored, and the handler is taken off before the payment, so closing again pays nothing.
void PlayerController::CongratulationViewController_OnWindowClosed(ViewController* window) {
    auto* congratulation = dynamic_cast<CongratulationViewController*>(window);
    if (!congratulation) return;
    congratulation->OnWindowClosed.Remove(this, &PlayerController::CongratulationViewController_OnWindowClosed);
    ApplyLevelUpReward(congratulation->Level);
}
