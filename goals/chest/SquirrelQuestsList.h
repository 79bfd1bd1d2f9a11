#pragma once
// The timed column's chest event part: the event pad "Squirrel" with the time left while the event runs.
// Set up from the event's state when the main interface shows, it follows only the transition that can
// come next (the end while the event runs, the start while it waits); later ones show at the next rebuild.
#include "gui/town/SinglePadColumnPart.h"

class Timer;

class SquirrelQuestsList : public SinglePadColumnPart {
public:
    static void Describe(engine::Schema<SquirrelQuestsList>& s);
    static inline const std::string PadName = "Squirrel";

protected:
    void Listen() override;
    void Unlisten() override;
    void Refresh() override;

private:
    void FollowTimer();
    engine::Connection transition_{}, tick_{};
    bool listensToEnd_ = false;
    std::weak_ptr<Timer> ticking_;
};
