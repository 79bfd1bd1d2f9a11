#pragma once
// A quest's definition (a static node read from the quest data; never saved) and its saved runtime record.
// The records form a graph through their parent names, rooted at "Root": a quest becomes available when
// all its parents are finished, is registered (start tasks, conditions), is offered every game event until
// its conditions hold, and is dismissed, completed or timed out, which makes its children available.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BasicQuestCondition.h"
#include "IQuestTask.h"
#include "core/state/DataNode.h"
#include "core/state/SimpleModelLink.h"
#include "platform/base/Event.h"
#include "player/IQuestRecord.h"
#include "player/InventoryModel.h"

class QuestsChainModel;
class Timer;

class QuestModel : public DataNode {
public:
    enum class QuestState {
        Unknown = 0,
        WaitingForFirstRegistration = 1,
        New = 2,
        InProgress = 3,
        Completed = 4,
        Dismissed = 5
    };
    static inline const std::string RootName = "Root";

    class QuestData : public IQuestRecord, public ICloneable, public std::enable_shared_from_this<QuestData> {
    public:
        using Ptr = std::shared_ptr<QuestData>;

        // ---- saved
        std::string Name;
        std::vector<std::string> ParentNames;
        QuestState State = QuestState::Unknown;
        bool StartMessageWasShown = false;
        std::vector<bool> ConditionCompleteWasShown;
        bool QuestChainRewardReceived = false;

        // ---- rebuilt at every start
        std::vector<std::weak_ptr<QuestData>> Childs;
        std::shared_ptr<QuestsChainModel> QuestsChain;

        // (record, all conditions met) at every registration of a record in progress.
        static inline engine::Event<Ptr, bool> OnQuestActivated;
        // Once, when a record enters New.
        static inline engine::Event<Ptr> OnQuestFirstTimeRegistered;
        // (completed, record, definition or none)
        static inline engine::Event<bool, Ptr, std::shared_ptr<QuestModel>> OnQuestDismissed;
        // Where a released definition is fetched back from (a temporary copy); none by default.
        static inline std::function<std::shared_ptr<QuestModel>(const std::string& name)> DefinitionSource;

        QuestData() = default;
        explicit QuestData(const std::shared_ptr<QuestModel>& model);
        // From an older definition that kept the runtime state itself: its State and StartMessageWasShown, the
        // parents' last path segments of the static definition, the flags from its conditions; none bound.
        QuestData(const QuestModel& model, const QuestModel& staticModel);

        // The bound definition; a released one is fetched back while the record is between
        // WaitingForFirstRegistration and Completed.
        std::shared_ptr<QuestModel> SourceModel();
        const std::shared_ptr<QuestModel>& BoundModel() const { return sourceModel; }
        void SetSourceModel(std::shared_ptr<QuestModel> model);

        const std::string& QuestName() const override { return Name; }
        bool IsInProgress() const override {
            return State == QuestState::WaitingForFirstRegistration || State == QuestState::New ||
                   State == QuestState::InProgress;
        }
        bool IsCompleted() const { return State == QuestState::Completed || State == QuestState::Dismissed; }
        bool IsCompletedState() const override { return State == QuestState::Completed; }
        bool IsVisible() override;
        bool IsRoot() const { return Name == RootName; }
        int AvailabilityWeight() const { return availabilityWeight; }
        // 0 or less leaves Unknown for WaitingForFirstRegistration.
        void SetAvailabilityWeight(int value);

        // In progress: passes the event to the pending conditions; true (and Completed) once all hold.
        // In any other state true, changing nothing.
        bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
        void Dismiss(bool completed) override;
        void Dismiss() { Dismiss(true); }

        // ---- the graph
        void InitWeights();
        void Complete();
        void Register();
        void ResetState(bool includeChildrens);
        bool SimulatedDecreaseAvailabilityWeight();
        void Clear();
        void ReInitByModel(const std::shared_ptr<QuestModel>& model);
        std::vector<Ptr> Children() const;

        std::shared_ptr<ICloneable> Clone() override;
        std::string ToString() const;
        // Gives back the spare room of the parent and child lists.
        void TrimExcess();

        static void Describe(engine::Schema<QuestData>& s);

    private:
        bool InitLifeTimer();
        void ResetChildrens();
        void ResetStateOnly();
        bool ResettableState();
        void CopyCompleteWasShown(const QuestModel& model);

        std::shared_ptr<QuestModel> sourceModel;
        int availabilityWeight = 0;
        bool registered = false, weightsInited = false, weightsDecremented = false, insideResetState = false;
        static inline bool insideRegistration = false;
        static inline std::vector<std::weak_ptr<QuestData>> registrationQueue;
    };

    QuestModel() = default;
    ~QuestModel() override;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    bool IsRoot() const { return Name() == RootName; }

    std::vector<std::string> Parents;
    bool Visible = true;
    QuestState State = QuestState::Unknown;  // kept by older definitions; read only by the migration
    std::string SourceNPCID, DestinationNPCID, StartTextID, EndTextID;
    // The NPC models at SourceNPCID and DestinationNPCID, resolved with the other links (DataNode: town's type).
    std::shared_ptr<SimpleModelLink<DataNode>> SourceNPC, DestinationNPC;
    std::string SpriteCollectionName = "GUI_QuestsIcons";
    std::string SpriteName;
    int CoinsReward = 0;
    int ExperienceReward = 0;
    int CouponsReward = 0;
    std::vector<std::shared_ptr<InventoryModel::Item>> ItemsReward;
    std::vector<std::shared_ptr<IQuestTask>> StartTasks;
    std::vector<std::shared_ptr<BasicQuestCondition>> CompleteConditions;
    std::vector<std::shared_ptr<IQuestTask>> CompleteTasks;
    std::vector<std::shared_ptr<IQuestTask>> DeathTasks;
    float Lifetime = 0;   // hours from the first registration; 0 is unlimited
    std::string EndDate;  // a fixed end ("3/15/2030", "2030-03-15 18:00"); Lifetime follows it at each registration
    std::int64_t EndDateDeserialized = 0;  // EndDate as read: ms since year 1, local; 0 (the minimum) when unreadable
    bool StartMessageWasShown = false;     // kept by older definitions; read only by the migration
    bool IgnoreStartMessage = false;
    bool ShowWindowOnActivation = false;

    // Every pending condition sees the event; met ones count as met. Stops the lifetime timer once all hold.
    bool OnNotify(const engine::serial::Any& source, GameEventType etype);
    void OnQuestCompleted(bool completed);
    void ExecuteCompleteTasks();
    void ExecuteDeathTasks();
    // Stops the lifetime timer without its finish event.
    void StopTimer();
    const std::shared_ptr<Timer>& LifeTimer() const { return lifeTimer; }
    // The timer of a first registration is made; a later one is taken from the registry. False when it
    // cannot be set up (no lifetime, or it ran out while the game was closed).
    bool InitLifetimeTimer(QuestState state, std::function<void()> finished);

    // Lifetime := the hours from now (game time) to EndDateDeserialized; negative once it has passed.
    void CalcLifeTime();
    // The search text (any case) in its NPC paths, sprite collection, texts or parts; never for "Root".
    bool ContainsText(const std::string& text) const;

    ModelLinks GetLinks() override;
    void Deserialized() override;

    static void Describe(engine::Schema<QuestModel>& s);

private:
    std::shared_ptr<Timer> lifeTimer;
    engine::Connection timerFinished_{};
};
