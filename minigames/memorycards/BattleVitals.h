#pragma once
// Both health bars of one battle and its outcome: every pair found costs the monster one point, every wrong
// pair the player one, unless the player's monster-battle protection is on. The first bar to reach 0 ends
// the battle; later pairs and mismatches change nothing.
#include "minigames/memorycards/Vital.h"

namespace MiniGames::MemoryCards {

class BattleVitals {
public:
    enum class Outcome { None, Won, Lost };

    // Player health = multiplier x pairs (5 x 10 = 50), monster health = pairs.
    BattleVitals(float playerHealthMultipler, int matchCount)
        : player(playerHealthMultipler * static_cast<float>(matchCount)), monster(static_cast<float>(matchCount)) {}

    Vital player, monster;

    // Won when this pair brought the monster to 0; None after the end.
    Outcome Match() {
        if (outcome_ != Outcome::None) return Outcome::None;
        monster.SetValue(monster.Value() - 1);
        if (monster.Value() <= 0) outcome_ = Outcome::Won;
        return outcome_;
    }
    // Lost when this mismatch brought the player to 0; nothing at all while protected or after the end.
    Outcome Mismatch(bool isProtected) {
        if (outcome_ != Outcome::None || isProtected) return Outcome::None;
        player.SetValue(player.Value() - 1);
        if (player.Value() <= 0) outcome_ = Outcome::Lost;
        return outcome_;
    }
    Outcome Result() const { return outcome_; }

private:
    Outcome outcome_ = Outcome::None;
};

}  // namespace MiniGames::MemoryCards
