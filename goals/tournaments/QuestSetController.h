#pragma once
// The guild tournament's controller as far as the guilds need it so far: the player's tournament points and
// whether a task set is running. Schedules, task sets and their rows come with the tournaments themselves;
// until then no set is current. Points go to the backend through SendPoints, which the guilds install (the
// guild functions live above this library).
#include <functional>

#include "core/startup/BaseLogicController.h"

class QuestSetController : public LogicControllerSingleton<QuestSetController> {
public:
    static inline std::function<void(int points)> SendPoints;

    int Points() const { return points_; }
    // Zeroes the points; with `send`, the zero goes to the backend too.
    void SetZeroQuestPoints(bool send);
    // No task set runs before the tournaments' schedule is built.
    bool HasCurrentQuestSet() const { return false; }

protected:
    void InternalDispose() override { DropInstance(); }

private:
    int points_ = 0;
};
