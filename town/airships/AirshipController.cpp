/*
 * Keeps a rotation going through events instead of a per-frame update. Next subscribes to a ship
 * and starts it; the ship's OnEndFly comes back to OnAirshipEndFly, which moves the index on and
 * calls Next again. OnHide only pays, so a tap does not change the order. end_, hide_ and
 * listened_ belong together and describe one ship at a time, and Forget resets all three.
 */
#include "town/airships/AirshipController.h"

#include <algorithm>

#include "core/text/Randomizer.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/PlayerSettingsModel.h"
#include "player/drops/DropController.h"
#include "town/airships/Airshiper.h"

void AirshipController::OnCreate() {
    SceneBehaviourEx::OnCreate();
    current_ = engine::Ref<AirshipController>(this);
}

void AirshipController::Start() {
    SceneBehaviourEx::Start();
    const auto info = PlayerController::Instance()->PlayerInfo();
    const auto settings = info ? info->Settings() : nullptr;
    minReward = settings ? settings->AirshipRewardMin() : 1;
    maxReward = settings ? settings->AirshipRewardMax() : 3;
    if (maxReward < minReward) {
        engine::Debug::LogError("Airships: the reward bounds " + std::to_string(minReward) + ".." +
                                std::to_string(maxReward) + " are reversed; the lower one is paid");
        // With bounds 5 and 2 both become 5, so the random range in OnAirshipHide does not run
        // backwards.
        maxReward = minReward;
    }
    engine::Debug::Log("Airships: " + std::to_string(Ships.size()) + " ships over the town");
    Next();
}

void AirshipController::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // The handlers capture a raw this, so a ship that outlives the controller must not keep them.
    Forget(listened_.Get());
}

Airshiper* AirshipController::CurrentShip() {
    if (currentShip < 0 || currentShip >= static_cast<int>(Ships.size())) return nullptr;
    return Ships[static_cast<std::size_t>(currentShip)].Get(this);
}

bool AirshipController::Next() {
    // At most one round over the list: a ship that cannot fly hands over to the next, and a list where none
    // can fly stops the rotation instead of looping.
    for (std::size_t tries = 0; tries < Ships.size(); ++tries) {
        if (currentShip < 0 || currentShip >= static_cast<int>(Ships.size())) currentShip = 0;
        if (auto* ship = CurrentShip()) {
            Forget(listened_.Get());
            listened_ = engine::Ref<Airshiper>(ship);
            // Subscribed before StartFly, so no event of the flight can be missed; a failed start
            // takes the handlers off again.
            end_ = ship->OnEndFly.Add([this](Airshiper* s) { OnAirshipEndFly(s); });
            hide_ = ship->OnHide.Add([this](Airshiper* s) { OnAirshipHide(s); });
            if (ship->StartFly()) return true;
            Forget(ship);
        } else {
            engine::Debug::LogError("Airships: ship " + std::to_string(currentShip) + " is missing; skipped");
        }
        // Three ships with currentShip 2: the tries go 2, 0, 1, and a full round of failures ends
        // on 2 again.
        currentShip = (currentShip + 1) % static_cast<int>(Ships.size());
    }
    return false;
}

void AirshipController::Forget(Airshiper* ship) {
    if (ship) {
        ship->OnEndFly.Remove(end_);
        ship->OnHide.Remove(hide_);
    }
    end_ = {};
    hide_ = {};
    listened_ = {};
}

void AirshipController::OnAirshipHide(Airshiper* ship) {
    if (ship) ship->OnHide.Remove(hide_);
    hide_ = {};
    // The upper bound is passed as one past the highest reward: for 1 to 3 coins the call gets 1
    // and 4.
    const int coins = Randomizer::GetRandValue(minReward, maxReward + 1);
    auto* s = ship ? ship->Ship() : nullptr;
    const auto where = s ? s->transform()->position() : transform()->position();
    DropController::Instance()->AddAndShowDrop(RewardItem, coins, where, ResourceAnalytics::ItemType::Unknown, "");
    engine::Debug::Log("Airship paid " + std::to_string(coins) + " coins");
    OnPaid.Raise(coins);
}

void AirshipController::OnAirshipEndFly(Airshiper* ship) {
    Forget(ship);
    // One ship alone gives (0 + 1) % 1 = 0 and flies again; the empty test avoids a modulo by
    // zero.
    currentShip = Ships.empty() ? 0 : (currentShip + 1) % static_cast<int>(Ships.size());
    Next();
}

QM_COMPONENT(AirshipController, "AirshipController");

void AirshipController::Describe(engine::Schema<AirshipController>& s) { s.Field("Ships", &AirshipController::Ships); }
