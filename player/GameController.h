#pragma once
// The game controller as the game-event hub: every gameplay fact is reported to Notify, which offers it to
// the quests in progress, to the OnNotify subscribers and to the built-in observers, in that order, and
// then moves the quests it completed on. Delivery is synchronous; nothing is queued or remembered.
#include <memory>
#include <string>
#include <vector>

#include "IObserver.h"
#include "IQuestRecord.h"
#include "ItemModel.h"
#include "ResourceAnalytics.h"
#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"

class DropData;
class GamePlayingStatsData;

class GameController : public LogicControllerSingleton<GameController> {
public:
    using EventType = GameEventType;

    GameController();

    // (source, event type); subscribers come and go at any time, a new one hears the next event.
    engine::Event<engine::serial::Any, EventType> OnNotify;
    engine::Event<std::shared_ptr<IQuestRecord>> OnQuestCompleted;

    // The session statistics; null while the statistics feature is not linked in.
    std::shared_ptr<GamePlayingStatsData> GameStats;

    std::vector<std::shared_ptr<IQuestRecord>> questsInProgress;
    std::vector<std::shared_ptr<IQuestRecord>> questsCompleted;

    // The start in the town; its steps join with the game controller's life cycle. Once.
    void Init() { initialized = true; }
    bool Initialized() const { return initialized; }

    // Errors of quests, listeners and observers reach the caller.
    void Notify(const engine::serial::Any& source, EventType etype);
    // Dismisses a record waiting to be collected as completed.
    void DissmissQuest(const std::shared_ptr<IQuestRecord>& quest);
    // The names of the visible quests in progress, in list order.
    std::vector<std::string> VisibleQuestsInProgress() const;

    // Drops of the item (of each content entry for a pack) near the camera zoomer, the origin without one.
    // onlyAdd: recorded, not shown, and returned; otherwise shown at once and none returned.
    static std::vector<std::shared_ptr<DropData>> MakeDropFromItem(const std::shared_ptr<ItemModel>& item, int count,
                                                                   bool onlyAdd,
                                                                   ResourceAnalytics::ItemType resourceOrigin,
                                                                   const std::string& resourceOriginID);

    // Built by the constructor in a fixed order; never changed afterwards.
    const std::vector<std::shared_ptr<IObserver>>& CustomObservers() const { return customObservers; }

protected:
    void InternalDispose() override;

private:
    std::vector<std::shared_ptr<IObserver>> customObservers;
    bool initialized = false;
    engine::Connection pause_{}, startQuit_{};
};
