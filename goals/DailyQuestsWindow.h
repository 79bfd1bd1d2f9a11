#pragma once
// The diary's daily-tasks tab. For now it only shows and hides the tab; the tasks' list fills it later.
// Installs the diary's daily-tab hooks, which add this component to the tab's object when it is missing.
#include "core/scripts/SceneBehaviourEx.h"

class DailyQuestsWindow : public SceneBehaviourEx {
public:
    // Shows the tab; true once it was filled from the daily tasks' controller.
    bool Init();
    void DeInit();

    static void Describe(engine::Schema<DailyQuestsWindow>&) {}
};
