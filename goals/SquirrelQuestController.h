#pragma once
// The timed squirrel event: while its quest runs, hidden-object plays mark one reward in red, and the
// town's timed column shows the event pad. The event's content is not built yet: nothing starts its quest
// in play; Start and End are how it will.
#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"

class SquirrelQuestController : public LogicControllerSingleton<SquirrelQuestController> {
public:
    engine::Event<> OnQuestStarted, OnQuestEnded;

    bool QuestActive() const { return active_; }
    // Each raises its event only on a change.
    void Start();
    void End();

protected:
    void InternalDispose() override { DropInstance(); }

private:
    bool active_ = false;
};
