#pragma once
// Watches for a span of game time without touches, then reports the game as idle under its own id.
// A touch in progress or a scene change keeps it stopped until the next touch end or scene show.
#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/engine/scenes/Routine.h"

namespace engine {
class GameObject;
}

class IdleStateMonitor {
public:
    // Raised with the monitor's id when the game has been idle for its delay; the game controller forwards it
    // as the game event GameIsIdle.
    static inline engine::Event<const std::string&> OnGameIsIdle;

    // delay: seconds of scaled game time. Subscribes to touches and scene changes and starts the wait.
    IdleStateMonitor(std::string id, float delay);
    ~IdleStateMonitor();
    IdleStateMonitor(const IdleStateMonitor&) = delete;
    IdleStateMonitor& operator=(const IdleStateMonitor&) = delete;

    void StartMonitor();
    void StopMonitor();
    // Stops the wait and unsubscribes from everything.
    void Dispose();

    const std::string& id() const { return id_; }
    float delay() const { return delay_; }
    bool IsWaiting() const { return static_cast<bool>(monitor_); }

private:
    engine::Routine Wait();

    std::string id_;
    float delay_;
    engine::RoutineHandle monitor_;
    // The listeners hold this weakly: an event whose raise destroys the monitor (a level's end that takes its
    // owner with it) skips it for the rest of that raise.
    std::shared_ptr<IdleStateMonitor*> alive_ = std::make_shared<IdleStateMonitor*>(this);
    engine::Connection touchStarted_, touchEnded_, levelEnding_, levelShown_;
};
