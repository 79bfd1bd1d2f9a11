#pragma once
// The game controller's quest runtime: the quest storage and the saved storyline, their start-up and
// reconciliation with the shipped quests, the quest histories, the handlers of the records' events
// (activation, first registration, dismissal), rewards, analytics and the backend's list of quests.
#include <memory>
#include <string>
#include <vector>

#include "QuestModel.h"
#include "QuestsChainModel.h"
#include "QuestsStorage.h"
#include "StorylineData.h"
#include "player/IQuestRuntime.h"
#include "player/InventoryModel.h"
#include "player/PlayerHooks.h"

class GameController;
class ViewController;

class QuestRuntime : public IQuestRuntime {
public:
    using Record = std::shared_ptr<QuestModel::QuestData>;

    explicit QuestRuntime(GameController& controller);
    ~QuestRuntime() override;
    // The runtime of the running controller, or null.
    static QuestRuntime* Current();

    void Bind() override;
    void Unbind() override;
    void InitStoryline() override;
    void InitQuests() override;
    std::shared_ptr<IQuestRecord> GetQuest(const std::string& questName) const override;
    std::shared_ptr<DataNode> GetChainWithQuest(const std::string& questName) const override;

    QuestsStorage& Storage() { return storage; }
    const std::shared_ptr<StorylineData>& Storyline() const { return storyline; }
    // The time gates of hidden quests in progress whose child quests sell something for real money.
    std::vector<std::shared_ptr<ITimeGate>> OfferTimeGates() const;
    const std::vector<std::shared_ptr<QuestsChainModel>>& QuestsChains() const { return questsChains; }

    // ---- the records' events
    void OnQuestActivated(const Record& obs, bool completed);
    void OnQuestFirstTimeRegistered(const Record& quest);
    void OnActiveQuestDismissed(bool completed, const Record& data, const std::shared_ptr<QuestModel>& model);
    void RemoveQuest(const Record& obs);
    void GiveRewardFromQuest(const Record& data, const std::shared_ptr<QuestModel>& model);
    static ViewController* GiveRewardFromQuestChain(const Record& data);
    Record FindQuestWithItem(const InventoryModel::Item& item, bool ignoreCount) const;
    bool ResetQuestState(const std::string& questName, bool includeChildrens);
    void SendAnalyticsAboutQuest(const Record& data, QuestModel::QuestState qs);

    // ---- start-up and histories
    void FillQuestsProgress();
    void PrepareLocations(const std::vector<Record>& records);
    void AddItemsToLocations(bool prepare);
    void AddItemsFromQuest(const std::shared_ptr<QuestModel>& quest, bool prepare);
    void InitQuestItemsHistory();
    void AddQuestItemsToHistory(const std::shared_ptr<QuestModel>& quest);
    void ProcessQuestItemsHistory();
    void InitQuestMonstersHistory();
    void AddQuestMonstersToHistory(const std::shared_ptr<QuestModel>& quest);
    void CreateCollectionsSortOrder();
    // Chains of the storyline's quests in the diary, finished ones first; fills every chain's sorted names.
    std::vector<std::shared_ptr<QuestsChainModel>> GetQuestChainsInOrder();

private:
    static std::shared_ptr<QuestModel> ModelOf(const Record& r);
    // The loaded save holds quest records: the player's storyline, which the quest data must be there to play.
    static bool HasSavedStoryline();
    GameController& gc;
    QuestsStorage storage;
    std::shared_ptr<StorylineData> storyline = std::make_shared<StorylineData>();
    std::vector<std::shared_ptr<QuestsChainModel>> questsChains;
    engine::Connection activated_{}, registered_{}, dismissed_{};
    bool bound = false;
};
