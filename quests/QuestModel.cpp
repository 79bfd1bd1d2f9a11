#include "QuestModel.h"

#include "platform/base/Log.h"

namespace {
const char* StateName(QuestModel::QuestState s) {
    switch (s) {
        case QuestModel::QuestState::Unknown:
            return "Unknown";
        case QuestModel::QuestState::WaitingForFirstRegistration:
            return "WaitingForFirstRegistration";
        case QuestModel::QuestState::New:
            return "New";
        case QuestModel::QuestState::InProgress:
            return "InProgress";
        case QuestModel::QuestState::Completed:
            return "Completed";
        case QuestModel::QuestState::Dismissed:
            return "Dismissed";
    }
    return "Unknown";
}
}  // namespace

bool QuestModel::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    bool met = true;
    for (const auto& condition : CompleteConditions) {
        if (!condition || condition->Execute()) continue;
        met = condition->OnNotify(source, etype) && met;
    }
    return met;
}

void QuestModel::OnQuestCompleted(bool completed) {
    for (const auto& condition : CompleteConditions)
        if (condition) condition->OnQuestCompleted(completed);
}

QuestModel::QuestData::QuestData(const std::shared_ptr<QuestModel>& model)
    : Name(model ? model->Name() : std::string()), sourceModel(model) {}

bool QuestModel::QuestData::IsVisible() {
    return sourceModel && sourceModel->Visible && State != QuestState::Unknown && State != QuestState::Dismissed;
}

bool QuestModel::QuestData::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (!IsInProgress()) return true;
    if (!sourceModel || !sourceModel->OnNotify(source, etype)) return false;
    State = QuestState::Completed;
    return true;
}

void QuestModel::QuestData::Dismiss(bool completed) {
    State = QuestState::Dismissed;
    const auto model = sourceModel;
    if (model)
        model->OnQuestCompleted(completed);
    else
        engine::Debug::LogError("Dismiss quest with null model: " + Name);
    OnQuestDismissed.Raise(completed, weak_from_this().lock(), model);
}

std::shared_ptr<ICloneable> QuestModel::QuestData::Clone() {
    auto copy = std::make_shared<QuestData>();
    copy->Name = Name;
    copy->State = State;
    copy->sourceModel = sourceModel;
    return copy;
}

std::string QuestModel::QuestData::ToString() const { return Name + ":" + StateName(State); }
