/*
 * Keeps the event pad in step with the squirrel quest: its start and end both schedule a refresh,
 * which reads the controller's flag afresh.
 */
#include "goals/SquirrelQuestsList.h"

#include "content/localization/LocalizationManager.h"
#include "goals/SquirrelQuestController.h"

void SquirrelQuestsList::Listen() {
    auto* c = SquirrelQuestController::Instance();
    started_ = c->OnQuestStarted.Add(RefreshLater());
    ended_ = c->OnQuestEnded.Add(RefreshLater());
}

void SquirrelQuestsList::Unlisten() {
    // Teardown may come after the controller is gone, so Instance is called only while one exists.
    if (!SquirrelQuestController::IsExists()) return;
    SquirrelQuestController::Instance()->OnQuestStarted.Remove(started_);
    SquirrelQuestController::Instance()->OnQuestEnded.Remove(ended_);
}

void SquirrelQuestsList::Refresh() {
    const bool active = SquirrelQuestController::IsExists() && SquirrelQuestController::Instance()->QuestActive();
    // Without a controller or a running quest, both the name and the text are empty.
    ShowPad(active ? PadName : "", active ? LocalizationManager::GetLocalizedString(PadTextId) : "");
}

QM_COMPONENT(SquirrelQuestsList, "SquirrelQuestsList");

void SquirrelQuestsList::Describe(engine::Schema<SquirrelQuestsList>& s) { s.Base<SinglePadColumnPart>(); }
