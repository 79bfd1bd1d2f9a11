#pragma once
// Remembers the visible quests whose lifetime ran out before they were completed and shows one quest-end
// window per quest. During the town's start-up the windows wait for the start-up chain; after it, a quest
// that times out on the map shows its window at once.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Event.h"

class QuestsTimeEndController {
public:
    using Action = std::function<void()>;
    static inline const std::string MapLevel = "Map";

    static QuestsTimeEndController& Instance();

    // Starts listening for dismissed quests; once.
    void Start();
    // Ends the start-up mode. `finalAction` itself when no quest timed out; else a link that shows the
    // quest-end windows in list order, each after the one before closed, and then runs `finalAction`.
    Action ProcessQuestTimeEndWindows(Action finalAction);

    // The timed-out quests whose window has not been closed yet, in order.
    const std::vector<std::string>& TimedOutQuests() const { return quests_; }
    void AddTimedOutQuest(const std::string& questName);
    bool StartUpMode() const { return startUpMode_; }
    void Reset();

private:
    // Opens the quest's window; `closed` runs when it closes (at once when it cannot be opened).
    void ShowWindow(const std::string& questName, Action closed);
    std::vector<std::string> quests_;
    bool startUpMode_ = true;
    bool started_ = false;
    engine::Connection dismissed_{};
};
