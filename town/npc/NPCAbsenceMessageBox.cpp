/*
 * Chooses by the player's SummoningEnabled flag. Without a player controller or player info the
 * flag counts as off and the plain box opens. A box that fails is logged here; the summon window's
 * result is handed on unchecked.
 */
#include "town/npc/NPCAbsenceMessageBox.h"

#include "gui/common/MessageBox.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "town/npc/summon/MonsterSummonViewController.h"

ViewController* NPCAbsenceMessageBox::ShowMessageBox(const std::shared_ptr<NPCModel>& npc, ViewController* parent) {
    const auto info = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
    if (info && info->SummoningEnabled) return MonsterSummonWindowStarter::ShowSummonWindow(parent, npc);
    auto* box = MessageBox::ShowMessageBox(parent, "ID_Text_MonsterAbsent");
    if (!box) engine::Debug::LogError("NPCAbsenceMessageBox: the message box could not be made");
    return box;
}
