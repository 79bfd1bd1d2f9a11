#pragma once
// The town's monsters and townsfolk. Each town start makes the townsfolk walkers its settings ask for (template
// "NPCs/Citizen" under the map controller's group, one object named after each look); they are never saved. A
// start after the first also reloads the saved monster state and checks the summons. The saved monster states
// live in the generic data as "NPCData"; the monsters' map objects are not built yet, so a reload has nothing to
// show.
#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/engine/objects/GameObject.h"
#include "town/npc/NPCData.h"
#include "town/npc/NPCGeneratorSettingsModel.h"

class Citizen;

class NPCGenerator : public LogicControllerSingleton<NPCGenerator> {
public:
    static inline const std::string CitizenTemplate = "NPCs/Citizen";

    NPCGenerator();
    int MaxMonstersCount = 20;
    // The settings node; built-in defaults (no townsfolk) when the static data has none.
    std::shared_ptr<NPCGeneratorSettingsModel> settings;

    void Init();
    // One townsfolk walker of that look; null when the template cannot be made (logged).
    Citizen* CreateNewCitizen(const std::string& look);
    // Starts after the first, each of which reloaded the monsters and checked the summons.
    int Reloads() const { return reloads_; }
    // The townsfolk of the latest start that still exist.
    std::vector<engine::GameObject*> Townsfolk() const;

    static inline const std::string NPCDataName = "NPCData";
    // The saved monster states; an unsaved record without a game state.
    std::shared_ptr<NPCData> npcData() const;
    // The living states of that monster path, in list order.
    std::vector<std::shared_ptr<NPCData::NPCState>> GetAliveData(const std::string& path) const;
    // One living state of that path: any name when `name` is empty, any id when `id` is -1; null when none.
    std::shared_ptr<NPCData::NPCState> GetAliveData(const std::string& path, const std::string& name, int id) const;

protected:
    void InternalDispose() override { DropInstance(); }

private:
    void CreateTownsfolk();

    int inits_ = 0, reloads_ = 0;
    std::vector<engine::Ref<engine::GameObject>> townsfolk_;
};
