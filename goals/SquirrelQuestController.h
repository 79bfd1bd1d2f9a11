#pragma once
// The timed squirrel event: while its quest runs, hidden-object plays mark one reward in red. The event
// itself is not built yet, so its quest never runs.
#include "core/startup/BaseLogicController.h"

class SquirrelQuestController : public LogicControllerSingleton<SquirrelQuestController> {
public:
    bool QuestActive() const { return false; }

protected:
    void InternalDispose() override { DropInstance(); }
};
