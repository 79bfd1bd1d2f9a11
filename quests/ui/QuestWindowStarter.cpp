/*
 * Hands the starter's record to a quest window and finds it again through the window's TypeInfo;
 * other windows are ignored or give null.
 */
#include "quests/ui/QuestWindowStarter.h"

#include "gui/windows/ViewController.h"
#include "quests/ui/QuestViewController.h"

void QuestWindowStarter::SetupModels(ViewController* window) {
    if (auto* quest = dynamic_cast<QuestViewController*>(window)) quest->data = Data;
}

std::shared_ptr<QuestModel::QuestData> QuestWindowStarter::RecordOf(const ViewController* window) {
    const auto starter = window ? std::dynamic_pointer_cast<QuestWindowStarter>(window->TypeInfo) : nullptr;
    return starter ? starter->Data : nullptr;
}
