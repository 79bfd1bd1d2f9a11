#pragma once
// A monster kind of the town (a node of the group "NPC.Enemies": what an attack costs, what a kill pays, how
// strong it is at the player's kill count, how long it lives and how long summoning it takes), or, as a node
// of its own outside the game state, a townsfolk look.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "core/state/SimpleModelLink.h"
#include "ho/launch/MiniGameInfo.h"
#include "player/ItemModel.h"
#include "town/npc/NPCData.h"
#include "town/npc/NPCGeneratorSettingsModel.h"

class PlayerInfoModel;

class NPCModel : public DataNode {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    using MonsterLevel = NPCGeneratorSettingsModel::MonsterLevel;
    static inline const std::string EnemiesGroupPath = "NPC.Enemies";
    enum class NPCType { Enemy = 0, Friend = 1 };
    enum class BattleType { Roulette = 0, MemoryCards = 1 };

    NPCModel();
    // A transient node (a townsfolk look), named and outside the game-state tree.
    explicit NPCModel(std::string name);

    NPCType Type = NPCType::Friend;  // monsters are Enemy
    BattleType Battle = BattleType::Roulette;
    int NeededLevel = 1;
    float neededEnergyPortion = 0.1f;  // share of the player's maximum energy an attack costs
    float LifeTime = -1;               // seconds a monster lives; 0 or less: unlimited
    int coinsReward = 0;
    int experienceReward = 0;
    std::string HelloTextID;                     // its name or greeting
    std::vector<ItemPtr> ItemsReward;            // guaranteed rewards of a kill
    std::vector<ItemPtr> AdditionalItemsReward;  // chance rewards, each with its Percentage
    std::vector<ItemPtr> itemsNeeded;            // weapons spent by an attack
    std::vector<std::string> Skins;              // skeleton skins the figure wears, in order
    float SummonTime = 300;                      // seconds
    int SummonSpeedUpPrice = 1;
    ItemModel::PriceType SpeedUpPriceType = ItemModel::PriceType::Crystals;
    std::shared_ptr<::MiniGameInfo> MiniGameInfo;  // the battle's settings
    std::shared_ptr<SimpleModelLink<NPCGeneratorSettingsModel>> npcSettings;
    std::shared_ptr<SimpleModelLink<PlayerInfoModel>> playerInfo;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    ModelLinks GetLinks() override;

    // ---- at the current level
    int NeededEnergy();
    int CoinsReward();
    int ExperienceReward();
    // The weapons of one attack: the node's own list, or copies with their counts times the row's WeaponsCoeff.
    std::vector<ItemPtr> ItemsNeeded();
    // The level row reached by the kills of this kind; null when none (level 1, base values).
    const MonsterLevel* GetCurLevel();
    const MonsterLevel* GetCurLevel(int& levelNum);
    int GetLevel();

    // ---- names
    std::string SummonTimerName() const { return Name() + "_Summon"; }
    // The window animation and battle scene assets: the node name, + "_gui"/"_scene" for a monster.
    std::string AssetNameGUI() const { return Type == NPCType::Enemy ? Name() + "_gui" : Name(); }
    std::string AssetNameScene() const { return Type == NPCType::Enemy ? Name() + "_scene" : Name(); }

    // ---- rewards of one monster (the state may be null)
    std::vector<ItemPtr> AllRewards() const;
    std::vector<ItemPtr> GetGuarantiedRewards(const NPCData::NPCState* state) const;
    std::vector<ItemPtr> GetAdditionalRewards(const NPCData::NPCState* state) const;
    std::vector<ItemPtr> GetAllRewards(const NPCData::NPCState* state) const;
    // The first of the shuffled chance rewards whose Percentage beats a fresh draw in [0, 1]; null when none.
    ItemPtr GetAdditionalRandomReward(const NPCData::NPCState* state) const;
    // The guaranteed rewards, then the drawn chance reward when one came.
    std::vector<ItemPtr> GetAllRewardsAndUse(const NPCData::NPCState* state) const;
    // The generator's living state of this kind (any name when empty, any id when -1).
    std::shared_ptr<NPCData::NPCState> GetData(const std::string& name, int id) const;

    static void Describe(engine::Schema<NPCModel>& s);

private:
    std::shared_ptr<NPCGeneratorSettingsModel> Settings();
    std::shared_ptr<PlayerInfoModel> Player();
};
