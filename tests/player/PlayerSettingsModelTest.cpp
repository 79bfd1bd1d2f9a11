/*
 * Checks how the player settings turn experience into levels and back, what energy cap a level
 * has, and which starting currency a name gives. Each test changes only its own model.
 */
#include <gtest/gtest.h>

#include "player/PlayerSettingsModel.h"

TEST(PlayerSettings, LevelEquationWithTheDefaults) {
    PlayerSettingsModel s;
    // A level starts exactly at its threshold: 139 is still level 1 and 140 is level 2. Negative
    // experience falls to level 0.
    for (const auto& [xp, level] :
         std::vector<std::pair<int, int>>{{-1, 0}, {0, 1}, {139, 1}, {140, 2}, {299, 2}, {300, 3}})
        EXPECT_EQ(s.GetLevelForXP(xp), level) << xp;
    EXPECT_EQ(s.GetXPForLevel(0), 0);
    EXPECT_EQ(s.GetXPForLevel(1), 0);
    EXPECT_EQ(s.GetXPForLevel(6), 1620);
    EXPECT_EQ(s.GetXPForLevelSimple(1), 0);
    EXPECT_EQ(s.GetXPForLevelSimple(6), 2660);
    // The level table ends at its last level: no experience leads past it.
    EXPECT_EQ(s.GetLevelForXP(INT32_MAX), s.MaxLevel());
    EXPECT_EQ(s.GetLevelForXP(s.MaxExperience()), s.MaxLevel());
    EXPECT_EQ(s.MaxExperience(), s.GetXPForLevel(s.MaxLevel() + 1) - 1);
    s.maxLevel = 100000;
    EXPECT_GT(s.GetLevelForXP(INT32_MAX), 1000) << "the largest experience still has a level";
    EXPECT_EQ(s.MaxExperience(), INT32_MAX) << "a table past 32 bits ends at the largest experience";
}

TEST(PlayerSettings, EnergyCaps) {
    PlayerSettingsModel s;
    EXPECT_EQ(s.GetMaxEnergyForLevel(5), 0) << "no increments";
    // Each pair is a starting level and the energy added per level from there: levels 1 to 9 add
    // 20 and level 10 adds 1, so 9 * 20 + 1 = 181.
    s.energyIncrementsByLevel = {{10, 1}, {1, 20}};
    EXPECT_EQ(s.GetMaxEnergyForLevel(10), 181);
    EXPECT_EQ(s.GetMaxEnergyForLevel(0), 0);
    // Levels below the first listed one use its increment too, so level 1 gives 3 and level 5
    // gives 5 * 3 = 15.
    s.energyIncrementsByLevel = {{5, 3}};
    EXPECT_EQ(s.GetMaxEnergyForLevel(1), 3);
    EXPECT_EQ(s.GetMaxEnergyForLevel(5), 15);
}

TEST(PlayerSettings, InitialCurrencyByName) {
    PlayerSettingsModel s;
    ASSERT_TRUE(s.GetInitialCurrency("default"));
    EXPECT_EQ(s.GetInitialCurrency("default")->Coins, 1000);
    EXPECT_FALSE(s.GetInitialCurrency("china"));
}
