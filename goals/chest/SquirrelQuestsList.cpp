/*
 * Shows the event pad with the remaining time while the quest is active and takes it away
 * afterwards. Listen and Unlisten hook the coming start or end, Refresh sets up the pad, and
 * FollowTimer makes each tick of the current timer run Refresh again. ticking_ and tick_ together
 * describe one timer subscription, so they have to change together.
 */
#include "goals/chest/SquirrelQuestsList.h"

#include "core/text/QMHelper.h"
#include "core/timers/Timer.h"
#include "goals/chest/SquirrelPadItem.h"
#include "goals/chest/SquirrelQuestController.h"

void SquirrelQuestsList::Listen() {
    auto* c = SquirrelQuestController::Instance();
    // Kept because Unlisten must remove transition_ from the same event, even after the quest's
    // state has changed.
    listensToEnd_ = c->QuestActive();
    transition_ = (listensToEnd_ ? c->OnQuestEnd : c->OnQuestStart).Add(RefreshLater());
}

void SquirrelQuestsList::Unlisten() {
    if (const auto t = ticking_.lock()) t->OnTick.Remove(tick_);
    // Asked before Instance(), since the controller may be gone by the time this part is torn
    // down.
    if (!SquirrelQuestController::IsExists()) return;
    auto* c = SquirrelQuestController::Instance();
    (listensToEnd_ ? c->OnQuestEnd : c->OnQuestStart).Remove(transition_);
}

void SquirrelQuestsList::FollowTimer() {
    const auto timer = SquirrelQuestController::Instance()->CurrentQuestTimer();
    // Refresh comes here on each tick, so an unchanged timer keeps the subscription it has.
    if (ticking_.lock() == timer) return;
    if (const auto old = ticking_.lock()) old->OnTick.Remove(tick_);
    ticking_ = timer;
    tick_ = {};
    if (timer)
        tick_ = timer->OnTick.Add([self = engine::Ref<SquirrelQuestsList>(this)](Timer*) {
            if (auto* p = self.Get()) p->Refresh();
        });
}

void SquirrelQuestsList::Refresh() {
    const bool active = SquirrelQuestController::IsExists() && SquirrelQuestController::Instance()->QuestActive();
    if (!active) {
        if (const auto t = ticking_.lock()) t->OnTick.Remove(tick_);
        ticking_.reset();
        // The pad fades out, then leaves the column.
        if (auto* item = dynamic_cast<SquirrelPadItem*>(ShownPad())) {
            item->Hide([self = engine::Ref<SquirrelQuestsList>(this)] {
                auto* p = self.Get();
                // The quest may have started again during the fade; the pad then stays.
                if (p && !(SquirrelQuestController::IsExists() && SquirrelQuestController::Instance()->QuestActive()))
                    p->ShowPad("", "");
            });
            return;
        }
        ShowPad("", "");
        return;
    }
    FollowTimer();
    // Read before ShowPad, or the pad's first showing could not be told from a later tick and Init
    // would be missed.
    const bool wasShown = ShownPad() != nullptr;
    const auto timer = SquirrelQuestController::Instance()->CurrentQuestTimer();
    ShowPad(PadName, timer ? QMHelper::GetRemainigTimeStringDays(*timer) : std::string());
    // A pad coming on show takes its icon and fades in.
    if (auto* item = dynamic_cast<SquirrelPadItem*>(ShownPad()); item && !wasShown) item->Init();
}

QM_COMPONENT(SquirrelQuestsList, "SquirrelQuestsList");

void SquirrelQuestsList::Describe(engine::Schema<SquirrelQuestsList>& s) { s.Base<SinglePadColumnPart>(); }
