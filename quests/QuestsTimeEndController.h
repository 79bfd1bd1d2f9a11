#pragma once
// Remembers the visible quests whose lifetime ran out before they were completed and shows one time-out
// window per quest. During the town's start-up the windows wait for the start-up chain; after it, a quest
// that times out on the map shows its window at once, and one that times out elsewhere waits for the next
// start-up chain.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"
#include "quests/QuestModel.h"

class IQuestRecord;
class ViewController;

class QuestsTimeEndController : public LogicControllerSingleton<QuestsTimeEndController> {
public:
    using Action = std::function<void()>;
    using Record = std::shared_ptr<QuestModel::QuestData>;
    static inline const std::string MapLevel = "Map";

    // One timed-out quest: its record and the title id of its definition, read when it timed out.
    struct TimedOut {
        Record record;
        std::string titleId;
    };

    std::vector<TimedOut> dismissedQuests;  // windows not yet closed, in time-out order
    bool startup = true;                    // the first start-up chain has not taken the list yet

    // Listens to the hub's quests dismissed uncompleted; once per controller.
    void Init();
    void OnQuestDismissed(const std::shared_ptr<IQuestRecord>& record);
    // `finalAction` itself when nothing is listed; else the first link of the chain of windows.
    Action ProcessQuestTimeEndWindows(Action finalAction);
    // The link that opens the window of entry `index` and then runs the next link; `finalAction` past the end.
    Action GenerateNewAction(std::size_t index, Action finalAction);
    // Forgets the record (its window closed).
    void DismissQuest(const Record& record);
    // Lists a record with its title id unless it is listed already.
    void List(const Record& record, std::string titleId);
    // Opens the time-out window of an entry; null when it could not be made.
    static ViewController* OpenWindow(const TimedOut& entry);

protected:
    void InternalDispose() override;

private:
    static Action Link(std::shared_ptr<const std::vector<TimedOut>> entries, std::size_t index, Action finalAction);
    engine::Connection dismissed_{};
    bool listening_ = false;
};
