#pragma once
// A town map of one's own for the walker tests: a controller tagged "MapController" with its graph and walker
// group, walkers made from the shipped townsfolk clips, and a frame that raises the core object's frame events
// as the running game does. Frames of 1/60 s unless a test says otherwise.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteAnimator.h"
#include "platform/engine/resources/Resources.h"
#include "support/TestSupport.h"
#include "town/npc/IsometricController.h"
#include "town/npc/NPC.h"
#include "town/npc/NPCModel.h"
#include "town/npc/WayPointsGraph.h"

namespace qmtest {

class TownNpcTest : public AppTest {
protected:
    // Raises the frame events once a frame, the late one after every behaviour's update.
    struct Pump : engine::Behaviour {
        void Update() override { InstancesManager::OnUpdate.Raise(); }
        void LateUpdate() override { InstancesManager::OnLateUpdate.Raise(); }
    };
    TownNpcTest() { engine::GameObject::Create("Pump")->AddComponent<Pump>(); }

    // A baked point; its depth is the default formula's unless given.
    static nlohmann::json P(float x, float y, std::vector<int> next, int type = 0, float z = NAN) {
        return {{"position", {x, y, std::isnan(z) ? 1000 + y : z}}, {"type", type}, {"next", next}};
    }
    IsometricController* MakeMap(const std::vector<nlohmann::json>& points, float zScale = 1, float zOffset = 1000) {
        nlohmann::json tpl = {
            {"name", "Map"},
            {"tag", "MapController"},
            {"components",
             {{{"type", "IsometricController"},
               {"ZScale", zScale},
               {"ZOffset", zOffset},
               {"wayPoints", "WayPoints"},
               {"NPCGroup", "NPCGroup"}}}},
            {"children",
             {{{"name", "WayPoints"}, {"components", {{{"type", "WayPointsGraph"}, {"WayPoints", points}}}}},
              {{"name", "NPCGroup"}}}}};
        const auto parsed = engine::Resources::ParseTemplate(tpl.dump(), "Map");
        return engine::Resources::Instantiate(*parsed)->GetComponent<IsometricController>();
    }
    WayPointsGraph* Graph() { return IsometricController::Instance()->WayPoints(); }
    // A walker of that component type, made under the map's group (or alone without a map); monsters walk in
    // their own collection.
    template <typename T = Citizen>
    T* MakeWalker(const std::string& type = "Citizen") {
        const bool monster = type == "Monster";
        const std::string collection = monster ? "Monsters" : "Townsfolk";
        nlohmann::json tpl = {
            {"name", "Walker"},
            {"components",
             {{{"type", "AtlasSprite"},
               {"collection", collection},
               {"spriteName", monster ? "Grumbler_00" : "Man01_00"}},
              {{"type", "AtlasSpriteAnimator"}, {"collection", collection}, {"playAutomatically", false}},
              {{"type", type}}}}};
        const auto parsed = engine::Resources::ParseTemplate(tpl.dump(), "Walker");
        auto* controller = IsometricController::Instance();
        auto* group = controller ? controller->Group() : nullptr;
        return engine::Resources::Instantiate(*parsed, group ? group->transform() : nullptr)->GetComponent<T>();
    }
    // A walker placed through its Init with a look's node.
    template <typename T = Citizen>
    T* Place(const std::string& look = "Man01", const std::string& type = "Citizen") {
        auto* w = MakeWalker<T>(type);
        w->model = std::make_shared<NPCModel>(look);
        w->Init(w->model, nullptr);
        return w;
    }
    void Frame(int n = 1) { Frames(n, 1.f / 60.f); }
};

}  // namespace qmtest
