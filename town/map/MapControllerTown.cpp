// The map controller's friend-citizen bookkeeping and the quest simulator's instant monster kill.
#include <algorithm>
#include <cmath>

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "player/GameController.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "town/map/MapController.h"
#include "town/npc/FriendCitizen.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"

// ---- friends and simulated kills

void MapController::UpdateFriendCitizens(const std::vector<std::shared_ptr<FriendDataForCitizen>>& friends) {
    for (std::size_t i = friendCitizens.size(); i-- > 0;) {
        if (i >= friendCitizens.size()) continue;  // a destroyed citizen left the list under us
        auto* citizen = dynamic_cast<FriendCitizen*>(friendCitizens[i].Get());
        if (!citizen) continue;
        if (std::find(friends.begin(), friends.end(), citizen->friendData) != friends.end()) continue;
        engine::GameObject::DestroyImmediate(citizen->gameObject());
    }
}

void MapController::WakeUpAllFriendCitizens() {
    // Each woken citizen takes itself out of the live list: the walk goes over a copy.
    const auto citizens = friendCitizens;
    for (const auto& ref : citizens)
        if (auto* citizen = dynamic_cast<FriendCitizen*>(ref.Get()); citizen && citizen->WithZZZ)
            citizen->OnWakeup(false);
}

bool MapController::SimulateMonsterAttack(const std::shared_ptr<NPCModel>& model) {
    if (!model || !PlayerController::IsExists()) return false;
    auto* generator = NPCGenerator::Instance();
    const auto alive = generator->GetAliveData(model->GetFullPath());
    if (alive.empty()) {
        engine::Debug::LogWarning("MapController: no living " + model->GetFullPath() + " to simulate a kill of");
        return false;
    }
    const auto record = alive.front();
    auto* player = PlayerController::Instance();
    const auto& inventory = player->Inventory();
    for (const auto& weapon : model->itemsNeeded)
        if (weapon && inventory)
            inventory->RemoveInventoryItem(weapon->ItemName, weapon->Count, ResourceAnalytics::ItemSpentType::Unknown);
    const auto modifiers = player->Modifiers();
    const float xp = modifiers ? modifiers->MonsterXPReward : 1.f,
                coins = modifiers ? modifiers->MonsterCoinsReward : 1.f;
    // std::nearbyint under the default rounding mode takes halves to the even neighbour.
    const auto& info = player->PlayerInfo();
    if (info) {
        info->SetExperience(info->Experience() + static_cast<int>(std::nearbyint(model->ExperienceReward() * xp)));
        info->SetCoins(info->Coins() + static_cast<int>(std::nearbyint(model->CoinsReward() * coins)));
    }
    // One of each reward whatever its count: the simulation only has to make the quest's items present.
    for (const auto& reward : model->GetAllRewardsAndUse(record.get()))
        if (const auto item = reward ? GetItemModel(*reward) : nullptr; item && inventory)
            inventory->AddInventoryItem(item, 1, false);
    record->MonsterState = MonsterState::ShouldBeRemoved;
    generator->KillMonster(*model);
    generator->npcData()->CleanUp();
    GameController::Instance()->Notify(engine::serial::Any(model), GameEventType::MonsterKilled);
    return true;
}
