#pragma once
// The older home of the saved timer list: the always-saved node "TimersList". The timer registry moves its
// list into the generic data once and empties the node.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/state/DataNode.h"
#include "core/timers/Timer.h"

class TimerModel : public DataNode {
public:
    using TimerList = std::vector<std::shared_ptr<Timer>>;
    static inline const std::string ModelName = "TimersList";

    TimerModel() : DataNode(ModelName) {}

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysSave; }

    const std::shared_ptr<TimerList>& Timers() const { return timers; }
    void SetTimers(std::shared_ptr<TimerList> list) { timers = std::move(list); }

    static void Describe(engine::Schema<TimerModel>& s);

private:
    std::shared_ptr<TimerList> timers;
};
