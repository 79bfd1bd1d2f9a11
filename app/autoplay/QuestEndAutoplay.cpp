/*
 * Hands the quest time-out window, or null, to a WindowCloser every frame and keeps the quest's
 * name from while it was visible, for the line logged after it has gone.
 */
#include "QuestEndAutoplay.h"

#include "platform/base/Log.h"
#include "quests/ui/QuestEndViewController.h"

bool QuestEndAutoplay::Tick() {
    auto* end = autoplay::OnScreenWindow<QuestEndViewController>();
    if (end && end->State() == ViewController::WindowState::Visible)
        quest_ = end->QuestData ? end->QuestData->Name : std::string("?");
    const bool busy = closer_.Tick(end, end ? end->closeButton.Get(end) : nullptr);
    if (closer_.Closed()) engine::Debug::Log("Autoplay: closed QuestEndWindow of " + quest_);
    return busy;
}
