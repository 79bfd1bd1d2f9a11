#pragma once
// The player tuning node "Settings.PlayerSettings": the level equation, the energy cap per level, the base
// energy recovery period, level rewards and the named start balances. Shipped data only; never saved.
#include <optional>
#include <string>
#include <vector>

#include "core/state/DataNode.h"

class PlayerSettingsModel : public DataNode {
public:
    static inline const std::string Path = "Settings.PlayerSettings";

    struct CurrencySetting {
        std::string Name = "default";
        int Coins = 0;
        int Crystals = 0;
        static void Describe(engine::Schema<CurrencySetting>& s);
    };
    struct EnergyIncrement {
        int Level = 0;
        int Increment = 1;
        static void Describe(engine::Schema<EnergyIncrement>& s);
    };
    struct FaceBookRewardItem {
        int friends = 0;
        int reward = 0;
        static void Describe(engine::Schema<FaceBookRewardItem>& s);
    };

    PlayerSettingsModel() : DataNode("PlayerSettings") {}
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    std::vector<CurrencySetting> initialCurrency{CurrencySetting{"default", 1000, 10}};
    int expLevelEquation_A = 110;
    int expLevelEquation_B = -250;
    int expLevelEquation_C = 200;
    int maxLevel = 100;               // the last level of the level table: no experience leads past it
    float energyRecoveryTime = 60.f;  // seconds
    std::vector<EnergyIncrement> energyIncrementsByLevel;
    int levelCompleteRewardCoins = 50;
    int levelCompleteRewardEnergy = 50;
    int levelCompleteRewardCrystalls = 50;
    std::vector<FaceBookRewardItem> faceBookRewardItems;
    int firstFBLogReward = 15;
    int airshipRewardMin = 1;
    int airshipRewardMax = 3;

    int ExpLevelEquation_A() const { return expLevelEquation_A; }
    int ExpLevelEquation_B() const { return expLevelEquation_B; }
    int ExpLevelEquation_C() const { return expLevelEquation_C; }
    float EnergyRecoveryTime() const { return energyRecoveryTime; }
    int LevelCompleteRewardCoins() const { return levelCompleteRewardCoins; }
    int LevelCompleteRewardEnergy() const { return levelCompleteRewardEnergy; }
    int LevelCompleteRewardCrystalls() const { return levelCompleteRewardCrystalls; }
    const std::vector<FaceBookRewardItem>& FaceBookRewardItems() const { return faceBookRewardItems; }
    void SetFaceBookRewardItems(std::vector<FaceBookRewardItem> v) { faceBookRewardItems = std::move(v); }
    int FirstFBLogReward() const { return firstFBLogReward; }
    int AirshipRewardMin() const { return airshipRewardMin; }
    int AirshipRewardMax() const { return airshipRewardMax; }

    // The experience total at which the level begins; 0 below level 2.
    int GetXPForLevel(int level) const;
    // 0 for level 1, else the level equation.
    int GetXPForLevelSimple(int level) const;
    // One less than the first level whose threshold exceeds XP (0 for negative XP), at most MaxLevel().
    int GetLevelForXP(int XP) const;
    // The last level of the table (at least 1).
    int MaxLevel() const { return maxLevel < 1 ? 1 : maxLevel; }
    // The most experience the table holds: the last experience of MaxLevel().
    int MaxExperience() const;
    int GetEnergyIncrement(int level) const;
    // The sum of the increments of levels 1 to `level`; 0 below level 1 or without increments.
    int GetMaxEnergyForLevel(int level);
    void SortEnergyIncrements();
    std::optional<CurrencySetting> GetInitialCurrency(const std::string& settingName) const;

    void Deserialized() override {
        SortEnergyIncrements();
        DataNode::Deserialized();
    }

    static void Describe(engine::Schema<PlayerSettingsModel>& s);

private:
    long long Equation(long long level) const {
        return expLevelEquation_A * level * level + expLevelEquation_B * level + expLevelEquation_C;
    }
};
