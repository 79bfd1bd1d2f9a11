/*
 * Passes the main interface's calls on to the column's parts, in the order amulets, quests,
 * offers, squirrel quests. Parts are looked up by interface on every call and none is cached, so a
 * part absent from the template is skipped while the others still run.
 */
#include "gui/town/TimerItemsList.h"

ITimedColumnPart* TimerItemsList::Part(const engine::ui::ObjectRef<engine::GameObject>& ref) const {
    auto* go = ref.Get(this);
    // Null also when the object exists but carries no ITimedColumnPart, so callers test the
    // result.
    return go ? go->GetComponent<ITimedColumnPart>() : nullptr;
}

IQuestColumn* TimerItemsList::Quests() const {
    auto* go = questsList.Get(this);
    return go ? go->GetComponent<IQuestColumn>() : nullptr;
}

void TimerItemsList::Init() {
    if (auto* p = Part(amuletsList)) p->Init();
    // The quests go through their own lookup because IQuestColumn does not derive from
    // ITimedColumnPart.
    if (auto* q = Quests()) q->Init();
    if (auto* p = Part(smartOffersList)) p->Init();
    if (auto* p = Part(squirrelQuestsList)) p->Init();
}

void TimerItemsList::Show() {
    if (auto* p = Part(amuletsList)) p->Show();
    if (auto* q = Quests()) q->Show();
    if (auto* p = Part(smartOffersList)) p->Show();
    if (auto* p = Part(squirrelQuestsList)) p->Show();
}

void TimerItemsList::ShowQuestWindows() {
    if (auto* q = Quests()) q->ShowQuestWindows();
    // ShowWindows does nothing in a part that does not override it.
    if (auto* p = Part(smartOffersList)) p->ShowWindows();
}

QM_COMPONENT(TimerItemsList, "TimerItemsList");

void TimerItemsList::Describe(engine::Schema<TimerItemsList>& s) {
    s.Field("scroll", &TimerItemsList::scroll)
        .Field("grid", &TimerItemsList::grid)
        .Field("amuletsList", &TimerItemsList::amuletsList)
        .Field("questsList", &TimerItemsList::questsList)
        .Field("smartOffersList", &TimerItemsList::smartOffersList)
        .Field("squirrelQuestsList", &TimerItemsList::squirrelQuestsList);
}
