#pragma once
// The town's monsters and townsfolk. The saved monster states live in the generic data as "NPCData": every
// town start makes the map objects of the living states again (template "NPCs/Monster"), re-attaches the
// summon countdowns and makes the townsfolk walkers the settings ask for (template "NPCs/Citizen", never
// saved). Summons run as timers "<kind>_Summon" linked to the kind's node, so a countdown survives a restart.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/GameObject.h"
#include "town/npc/NPCData.h"
#include "town/npc/NPCGeneratorSettingsModel.h"

class Citizen;
class Monster;
class NPCModel;
class Timer;

class NPCGenerator : public LogicControllerSingleton<NPCGenerator> {
public:
    using StatePtr = std::shared_ptr<NPCData::NPCState>;
    using ModelPtr = std::shared_ptr<NPCModel>;
    static inline const std::string CitizenTemplate = "NPCs/Citizen";
    static inline const std::string MonsterTemplate = "NPCs/Monster";
    static inline const std::string NPCDataName = NPCData::DataTypeName;

    engine::Event<const ModelPtr&, const StatePtr&> OnAddMonster;
    engine::Event<const ModelPtr&> OnKillMonster;

    NPCGenerator();
    int MaxMonstersCount = 20;
    // The settings node; built-in defaults (no townsfolk) when the static data has none.
    std::shared_ptr<NPCGeneratorSettingsModel> settings;
    // Every monster kind at or below "NPC.Enemies".
    std::vector<ModelPtr> allMonsters;

    void Init();
    // One townsfolk walker of that look; null when the template cannot be made (logged).
    Citizen* CreateNewCitizen(const std::string& look);
    // The townsfolk of the latest start that still exist.
    std::vector<engine::GameObject*> Townsfolk() const;

    // ---- monsters
    // The saved monster states; an unsaved record without a game state.
    std::shared_ptr<NPCData> npcData() const;
    std::shared_ptr<NPCData> NPCDataList() const { return npcData(); }
    static bool IsOnMap();
    StatePtr CreateNewState(const ModelPtr& model, const std::string& name);
    StatePtr CreateNewState(const std::string& modelPath, const std::string& name);
    // A new state, and its map object when the map is loaded; null when the kind is unknown (logged).
    // `prepare` fills the new state (a quest's extra rewards) before the monster is shown.
    StatePtr CreateNewMonster(const ModelPtr& model, const std::string& name,
                              const std::function<void(NPCData::NPCState&)>& prepare = nullptr);
    StatePtr CreateNewMonster(const std::string& modelPath, const std::string& name);
    void LoadState();
    Monster* LoadMonster(const StatePtr& state);
    // The started summon countdown; null at the cap of living monsters (the player is told) or when the
    // timer could not start.
    std::shared_ptr<Timer> SummonMonster(const ModelPtr& monster);
    void CheckSummon();
    void CreateSummonedMonster(const ModelPtr& monster);
    void ShowMaxMonstersMessage();

    // ---- lookups (first match in list order)
    int GetAliveMonstersCount() const;
    StatePtr GetData(const std::string& npcPath, const std::string& npcName) const;
    // The living states of that monster path, in list order.
    std::vector<StatePtr> GetAliveData(const std::string& path) const;
    // One living state of that path: any name when `name` is empty, any id when `id` is -1; null when none.
    StatePtr GetAliveData(const std::string& path, const std::string& name, int id) const;

    // ---- kills
    void KillMonster(const NPCModel& model);
    std::shared_ptr<NPCData::KillStat> GetMonsterKillCount(const NPCModel& model);
    int GetAllMonsterKillsCount() const;

protected:
    // Forgets the record without emptying it: the saved monsters stay for the next save.
    void InternalDispose() override;

private:
    void CreateTownsfolk();
    Monster* MakeMonsterObject(const ModelPtr& model, const StatePtr& state);
    void StartLifeTimer(const ModelPtr& model, const StatePtr& state, Monster* monster);
    void OnSummonEnd(const std::string& path);

    bool firstStart_ = false;
    bool summonsChecked_ = false;
    std::vector<engine::Ref<engine::GameObject>> townsfolk_;
};
