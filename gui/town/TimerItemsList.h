#pragma once
// The main interface's timed column: the amulets, the timed quests, the current offer and the event, each a
// part that its own subsystem supplies.
#include "core/scripts/SceneBehaviourEx.h"
#include "gui/town/TownColumns.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"

class TimerItemsList : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIScrollView> scroll;
    engine::ui::ObjectRef<engine::ui::UIGrid> grid;
    engine::ui::ObjectRef<engine::GameObject> amuletsList;
    engine::ui::ObjectRef<engine::GameObject> questsList;
    engine::ui::ObjectRef<engine::GameObject> smartOffersList;
    engine::ui::ObjectRef<engine::GameObject> squirrelQuestsList;

    void Init();
    void Show();
    void ShowQuestWindows();
    // The timed quests' column; null when the template has none.
    IQuestColumn* Quests() const;

    static void Describe(engine::Schema<TimerItemsList>& s);

private:
    ITimedColumnPart* Part(const engine::ui::ObjectRef<engine::GameObject>& ref) const;
};
