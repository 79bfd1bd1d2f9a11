#pragma once
// A monster on the town map: its kind's node, its saved state and its hint arrow. It joins the map
// controller's list when created and leaves it when destroyed. Its life timer, when its kind has a life time,
// takes it off the map at the end.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "town/npc/NPCData.h"

class Timer;

class NPCModel;
class MapArrow;

class Monster : public SceneBehaviourEx {
public:
    using State = ::MonsterState;

    std::string npcName;
    std::shared_ptr<NPCModel> model;
    std::shared_ptr<NPCData::NPCState> state;
    engine::ui::ObjectRef<MapArrow> arrow;  // its hint arrow, when it has one

    void Init(std::shared_ptr<NPCModel> kind, std::shared_ptr<NPCData::NPCState> record);
    // Moves the camera onto the monster and points the arrow at it; false without a camera zoomer.
    bool ScrollCameraToShow();
    void HideArrow();
    // "<name>_<id>_LifeTimer".
    static std::string GetLifeTimerName(const NPCData::NPCState& s) {
        return s.NPCName + "_" + std::to_string(s.ID) + "_LifeTimer";
    }
    // Watches the state's running life timer: its end takes the monster off the map, with no reward.
    void InitLifeTimer();
    // Gone from the map with no reward and no kill; its state is marked to be removed.
    void HideMonster();

    static void Describe(engine::Schema<Monster>& s) {
        s.Field("npcName", &Monster::npcName).Field("arrow", &Monster::arrow);
    }

protected:
    std::shared_ptr<Timer> lifeTimer_;
    engine::Connection lifeEnd_;
    void OnCreate() override;
    void OnDestroyed() override;
};
