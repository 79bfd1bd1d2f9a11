#pragma once
// Tells the player that no monster holding a wanted item is on the map now ("ID_Text_MonsterAbsent").
// Summoning one instead comes with the monsters on the town map.
#include <memory>

class NPCModel;
class ViewController;

class NPCAbsenceMessageBox {
public:
    // The box over `parent`; null when it could not be made (logged).
    static ViewController* ShowMessageBox(const std::shared_ptr<NPCModel>& npc, ViewController* parent);
};
