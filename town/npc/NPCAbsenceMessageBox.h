#pragma once
// No monster holding a wanted item is on the map now: with summoning enabled the summon window opens focused on
// that monster kind, else the box "ID_Text_MonsterAbsent" tells the player.
#include <memory>

class NPCModel;
class ViewController;

class NPCAbsenceMessageBox {
public:
    // The window over `parent`; null when it could not be made (logged).
    static ViewController* ShowMessageBox(const std::shared_ptr<NPCModel>& npc, ViewController* parent);
};
