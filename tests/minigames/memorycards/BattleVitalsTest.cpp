/*
 * Checks the health rules of a battle without a scene: a clamped value that reports its changes,
 * and the pair of values that turns matches and mismatches into a win or a loss. Each call returns
 * an outcome, and once one side has reached zero further calls change nothing.
 */
#include <gtest/gtest.h>

#include "minigames/memorycards/BattleVitals.h"

namespace {
using MiniGames::MemoryCards::BattleVitals;
using MiniGames::MemoryCards::Vital;
using Outcome = BattleVitals::Outcome;
}  // namespace

TEST(MemoryCardsVital, ClampsAndRaisesOnlyOnAChange) {
    Vital v(50);
    int changes = 0;
    v.OnValueChanged.Add([&] { ++changes; });
    v.SetValue(49);
    EXPECT_FLOAT_EQ(v.NormilizedValue(), 49.f / 50.f);
    v.SetValue(49);
    EXPECT_EQ(changes, 1);
    v.SetValue(-3);
    EXPECT_FLOAT_EQ(v.Value(), 0);
    v.SetValue(80);
    EXPECT_FLOAT_EQ(v.Value(), 50);
    // The three changes are 49, then -3 held at 0, then 80 held at 50; setting 49 twice counted
    // once.
    EXPECT_EQ(changes, 3);
    // A maximum of 0 gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Vital(0).NormilizedValue(), 0);
}

TEST(MemoryCardsBattleVitals, PairsHurtTheMonsterMismatchesThePlayerAndTheEndIsFinal) {
    BattleVitals v(5, 10);
    // The player gets 5 points for each of the 10 pairs, the monster one point a pair.
    EXPECT_FLOAT_EQ(v.player.MaxValue(), 50);
    EXPECT_FLOAT_EQ(v.monster.MaxValue(), 10);
    EXPECT_EQ(v.Mismatch(false), Outcome::None);
    EXPECT_FLOAT_EQ(v.player.Value(), 49);
    EXPECT_EQ(v.Mismatch(true), Outcome::None);
    EXPECT_FLOAT_EQ(v.player.Value(), 49) << "protected";
    for (int i = 0; i < 9; ++i) EXPECT_EQ(v.Match(), Outcome::None);
    EXPECT_EQ(v.Match(), Outcome::Won);
    EXPECT_EQ(v.Match(), Outcome::None) << "a second win is ignored";
    EXPECT_EQ(v.Mismatch(false), Outcome::None);
    EXPECT_FLOAT_EQ(v.player.Value(), 49);

    // Here the player has 1 * 2 = 2 points, so the second mismatch ends the battle.
    BattleVitals lose(1, 2);
    EXPECT_EQ(lose.Mismatch(false), Outcome::None);
    EXPECT_EQ(lose.Mismatch(false), Outcome::Lost);
    EXPECT_EQ(lose.Match(), Outcome::None);
    EXPECT_FLOAT_EQ(lose.monster.Value(), 2);
    EXPECT_EQ(lose.Result(), Outcome::Lost);
}
