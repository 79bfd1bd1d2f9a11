#include "town/npc/NPCAbsenceMessageBox.h"

#include "gui/common/MessageBox.h"
#include "platform/base/Log.h"

ViewController* NPCAbsenceMessageBox::ShowMessageBox(const std::shared_ptr<NPCModel>&, ViewController* parent) {
    auto* box = MessageBox::ShowMessageBox(parent, "ID_Text_MonsterAbsent");
    if (!box) engine::Debug::LogError("NPCAbsenceMessageBox: the message box could not be made");
    return box;
}
