#pragma once
// A quest's definition (a static node; never saved) and its saved runtime record. The record is what the
// event hub offers game events to until every condition of the definition holds.
#include <memory>
#include <string>
#include <vector>

#include "BasicQuestCondition.h"
#include "core/state/DataNode.h"
#include "platform/base/Event.h"
#include "player/IQuestRecord.h"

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

    class QuestData : public IQuestRecord, public ICloneable, public std::enable_shared_from_this<QuestData> {
    public:
        std::string Name;
        QuestState State = QuestState::Unknown;

        // (completed, record, definition or none)
        static inline engine::Event<bool, std::shared_ptr<QuestData>, std::shared_ptr<QuestModel>> OnQuestDismissed;

        QuestData() = default;
        explicit QuestData(const std::shared_ptr<QuestModel>& model);

        const std::shared_ptr<QuestModel>& SourceModel() const { return sourceModel; }
        void SetSourceModel(std::shared_ptr<QuestModel> model) { sourceModel = std::move(model); }

        const std::string& QuestName() const override { return Name; }
        bool IsInProgress() const override {
            return State == QuestState::WaitingForFirstRegistration || State == QuestState::New ||
                   State == QuestState::InProgress;
        }
        bool IsCompletedState() const override { return State == QuestState::Completed; }
        bool IsVisible() override;
        // In progress: passes the event to the pending conditions; true (and Completed) once all hold.
        // In any other state true, changing nothing.
        bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
        void Dismiss(bool completed) override;
        void Dismiss() { Dismiss(true); }

        std::shared_ptr<ICloneable> Clone() override;
        std::string ToString() const;

        static void Describe(engine::Schema<QuestData>& s) {
            s.Field("Name", &QuestData::Name).Field("State", &QuestData::State);
        }

    private:
        std::shared_ptr<QuestModel> sourceModel;
    };

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    bool Visible = true;
    std::vector<std::shared_ptr<BasicQuestCondition>> CompleteConditions;

    // Every pending condition sees the event; met ones count as met.
    bool OnNotify(const engine::serial::Any& source, GameEventType etype);
    void OnQuestCompleted(bool completed);

    static void Describe(engine::Schema<QuestModel>& s) {
        s.Base<DataNode>()
            .Field("Visible", &QuestModel::Visible)
            .Field("CompleteConditions", &QuestModel::CompleteConditions);
    }
};

QM_SERIALIZABLE(QuestModel, "QuestModel, Quillmere");
QM_SERIALIZABLE(QuestModel::QuestData, "QuestModel+QuestData, Quillmere");
