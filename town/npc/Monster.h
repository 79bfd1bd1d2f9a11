#pragma once
// A monster on the town map: its kind's node, its saved state and its hint arrow. It joins the map
// controller's list when created and leaves it when destroyed. Walking, fights and life timers are not
// built yet: the map controller's searches and show operations are what reads it so far.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "town/npc/NPCData.h"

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

    static void Describe(engine::Schema<Monster>& s) {
        s.Field("npcName", &Monster::npcName).Field("arrow", &Monster::arrow);
    }

protected:
    void OnCreate() override;
    void OnDestroyed() override;
};
