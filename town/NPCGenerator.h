#pragma once
// The town's monsters and townsfolk. Each town start makes the townsfolk its settings list, each on its
// own scene object named after it; a start after the first also reloads the saved monster state and checks
// the summons. The monsters themselves are not built yet, so a reload has nothing to read.
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/engine/objects/GameObject.h"

class NPCGenerator : public LogicControllerSingleton<NPCGenerator> {
public:
    struct Settings {
        std::vector<std::string> townsfolk;
    };
    Settings settings;

    void Init();
    // Starts after the first, each of which reloaded the monsters and checked the summons.
    int Reloads() const { return reloads_; }
    // The townsfolk of the latest start that still exist.
    std::vector<engine::GameObject*> Townsfolk() const;

protected:
    void InternalDispose() override { DropInstance(); }

private:
    void CreateTownsfolk();

    int inits_ = 0, reloads_ = 0;
    std::vector<engine::Ref<engine::GameObject>> townsfolk_;
};
