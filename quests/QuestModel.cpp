/*
 * Moves quests through a graph of records, each using a definition that holds its conditions,
 * tasks and lifetime timer. A record's availability weight counts the parents still holding it
 * back; at 0 an Unknown record becomes ready for registration. Register runs the start tasks and
 * first evaluates the conditions, events then lead to Completed, and Dismiss runs the closing
 * tasks. Complete finally lowers the children's weights and registers them, so finishing one quest
 * opens the next. Registration is not reentrant: calls made during a pass wait in a queue.
 */
#include "QuestModel.h"

#include <algorithm>
#include <deque>

#include "content/localization/LocalizationManager.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "platform/base/InvariantDate.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"

// ---- sections: names, the definition, the record, the graph (weights, registration, replay)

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

template <class T>
bool Queued(const std::deque<std::shared_ptr<T>>& q, const std::shared_ptr<T>& r) {
    return std::find(q.begin(), q.end(), r) != q.end();
}
}  // namespace

// ---- the definition

QuestModel::~QuestModel() {
    // The timer is shared and can outlive this definition, so its handler must not stay behind.
    if (lifeTimer) lifeTimer->OnTimerFinished.Remove(timerFinished_);
}

bool QuestModel::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    bool met = true;
    // A condition already met is skipped and counts as met. With no conditions at all the result
    // is true at the first event.
    for (const auto& condition : CompleteConditions) {
        if (!condition || condition->Execute()) continue;
        // The call stands before `&& met`, so a condition still gets the event after an earlier
        // one has failed.
        met = condition->OnNotify(source, etype) && met;
    }
    // Once the conditions are met the quest can no longer run out of time, even if it is dismissed
    // much later.
    if (met) StopTimer();
    return met;
}

void QuestModel::OnQuestCompleted(bool completed) {
    for (const auto& condition : CompleteConditions)
        if (condition) condition->OnQuestCompleted(completed);
}

void QuestModel::ExecuteCompleteTasks() {
    for (const auto& task : CompleteTasks)
        if (task) task->Execute();
}

void QuestModel::ExecuteDeathTasks() {
    for (const auto& task : DeathTasks)
        if (task) task->Execute();
}

void QuestModel::StopTimer() {
    if (!lifeTimer) return;
    // The handler goes before the stop, so stopping the timer cannot dismiss the quest as failed.
    lifeTimer->OnTimerFinished.Remove(timerFinished_);
    lifeTimer->Stop(false);
    lifeTimer.reset();
}

bool QuestModel::InitLifetimeTimer(QuestState state, std::function<void()> finished) {
    std::shared_ptr<Timer> timer;
    // Only the first registration creates a timer; in later states the running one is found again
    // by the quest's name. A false result makes InitLifeTimer dismiss the quest.
    if (state == QuestState::WaitingForFirstRegistration) {
        if (Lifetime <= 0) return false;
        // Lifetime is in hours and the timer takes seconds: 1.5 becomes 5400.
        timer = std::make_shared<Timer>(Name(), Lifetime * 60.f * 60.f);
        timer->SetTickInterval(1000);
        if (!timer->Start()) return false;  // the name is taken
    } else {
        timer = BaseGameController::Instance()->GetTimer(Name());
        if (!timer) return false;  // it ran out while the game was closed
    }
    // timerFinished_ holds a single subscription. Overwriting it before removing the old handler
    // would leave that handler attached with no way to remove it.
    if (lifeTimer) lifeTimer->OnTimerFinished.Remove(timerFinished_);
    lifeTimer = timer;
    timerFinished_ = timer->OnTimerFinished.Add([finished = std::move(finished)](Timer*) {
        if (finished) finished();
    });
    return true;
}

void QuestModel::CalcLifeTime() {
    // The difference is in milliseconds and the result in hours: an end 7,200,000 ms ahead gives
    // 2. A past date gives a negative value, which InitLifetimeTimer refuses at the first
    // registration.
    Lifetime = static_cast<float>(static_cast<double>(EndDateDeserialized - Timer::CurSystemTime()) / 3'600'000.0);
}

bool QuestModel::ContainsText(const std::string& text) const {
    if (IsRoot()) return false;
    const std::string needle = engine::str::ToLower(text);
    auto has = [&](const std::string& s) { return engine::str::ToLower(s).find(needle) != std::string::npos; };
    if (has(SourceNPCID) || has(DestinationNPCID) || has(SpriteCollectionName)) return true;
    // The ids themselves are not matched, only the localized strings they lead to; an id without a
    // string is passed over.
    for (const std::string& id : {StartTextID, EndTextID, GetDefaultLocalizationID()}) {
        bool exists = false;
        const std::string shown = LocalizationManager::TryGetLocalizedString(id, exists, false);
        if (exists && has(shown)) return true;
    }
    auto inTasks = [&](const std::vector<std::shared_ptr<IQuestTask>>& tasks) {
        for (const auto& task : tasks)
            if (task && (task->ContainsText(text) || has(task->ClassName()))) return true;
        return false;
    };
    if (inTasks(StartTasks)) return true;
    for (const auto& c : CompleteConditions)
        if (c && (c->ContainsText(text) || has(c->ClassName()))) return true;
    // Death tasks are not searched.
    return inTasks(CompleteTasks);
}

ModelLinks QuestModel::GetLinks() {
    ModelLinks links;
    // A quest without an NPC has no link to resolve.
    SourceNPC = SourceNPCID.empty() ? nullptr : SimpleModelLinkCache::Create<DataNode>(SourceNPCID);
    DestinationNPC = DestinationNPCID.empty() ? nullptr : SimpleModelLinkCache::Create<DataNode>(DestinationNPCID);
    for (const auto& npc : {SourceNPC, DestinationNPC})
        if (npc) links.push_back(npc);
    for (const auto& entry : ItemsReward)
        if (entry) links.push_back(entry);
    for (const auto* list : {&StartTasks, &CompleteTasks, &DeathTasks})
        for (const auto& task : *list)
            if (auto link = std::dynamic_pointer_cast<IModelLink>(task)) links.push_back(link);
    for (const auto& condition : CompleteConditions)
        if (auto link = std::dynamic_pointer_cast<IModelLink>(condition)) links.push_back(link);
    return links;
}

void QuestModel::Deserialized() {
    // A quest named "Intro" gets "ID_Text_Intro_StartText"; a name that already has the prefix
    // does not get it twice. Texts set in the data are kept.
    const std::string id = Name().starts_with("ID_Text_") ? Name() : "ID_Text_" + Name();
    if (StartTextID.empty()) StartTextID = id + "_StartText";
    if (EndTextID.empty()) EndTextID = id + "_EndText";
    if (DestinationNPCID.empty()) DestinationNPCID = SourceNPCID;
    if (!EndDate.empty()) {
        const auto at = engine::ParseInvariantDateTime(EndDate);
        // The minimum date makes the lifetime negative: the quest is dismissed at its first registration.
        EndDateDeserialized = at.value_or(0);
        if (!at) engine::Debug::LogError("Failed to deserialize end date from quest: " + Name());
    }
    for (const auto& task : StartTasks)
        if (task) task->LinkWithHost(this);
    // Conditions need the host before they register: KillMonsterCondition names its counter after
    // it and would otherwise use an empty name.
    for (const auto& condition : CompleteConditions)
        if (condition) condition->LinkWithHost(this);
    for (const auto* list : {&CompleteTasks, &DeathTasks})
        for (const auto& task : *list)
            if (task) task->LinkWithHost(this);
    DataNode::Deserialized();
}

// ---- the record

QuestModel::QuestData::QuestData(const std::shared_ptr<QuestModel>& model)
    : Name(model ? model->Name() : std::string()) {
    if (model) ParentNames = model->Parents;
    SetSourceModel(model);
}

QuestModel::QuestData::QuestData(const QuestModel& model, const QuestModel& staticModel)
    : Name(model.Name()), State(model.State), StartMessageWasShown(model.StartMessageWasShown) {
    for (const auto& parent : staticModel.Parents) {
        // Keeps what follows the last dot: "Quests.Intro" becomes "Intro", and a name without a
        // dot stays whole.
        const auto dot = parent.rfind('.');
        ParentNames.push_back(dot == std::string::npos ? parent : parent.substr(dot + 1));
    }
    CopyCompleteWasShown(model);
}

void QuestModel::QuestData::TrimExcess() {
    ParentNames.shrink_to_fit();
    Childs.shrink_to_fit();
}

std::shared_ptr<QuestModel> QuestModel::QuestData::SourceModel() {
    // The range test depends on the order of the QuestState values. Unknown and Dismissed records
    // do not load a definition, though one already set is still returned.
    if (!sourceModel && State >= QuestState::WaitingForFirstRegistration && State <= QuestState::Completed &&
        DefinitionSource)
        SetSourceModel(DefinitionSource(Name));
    return sourceModel;
}

void QuestModel::QuestData::SetSourceModel(std::shared_ptr<QuestModel> model) {
    sourceModel = std::move(model);
    // Saved flags survive while their number matches the conditions. With 2 flags and 3 conditions
    // the list is rebuilt from the definition, because the old positions may no longer fit.
    if (sourceModel && ConditionCompleteWasShown.size() != sourceModel->CompleteConditions.size())
        CopyCompleteWasShown(*sourceModel);
}

void QuestModel::QuestData::CopyCompleteWasShown(const QuestModel& model) {
    ConditionCompleteWasShown.clear();
    for (const auto& c : model.CompleteConditions) ConditionCompleteWasShown.push_back(c && c->CompleteWasShown);
}

bool QuestModel::QuestData::IsVisible() {
    const auto model = SourceModel();
    return model && model->Visible && State != QuestState::Unknown && State != QuestState::Dismissed;
}

void QuestModel::QuestData::SetAvailabilityWeight(int value) {
    availabilityWeight = std::max(value, 0);
    // Only an Unknown record is released, so a weight reaching 0 does not restart a quest that is
    // running or done. Clearing `registered` matters because Register skips marked records.
    if (availabilityWeight == 0 && State == QuestState::Unknown) {
        registered = false;
        State = QuestState::WaitingForFirstRegistration;
    }
}

bool QuestModel::QuestData::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (!IsInProgress()) return true;
    // Read in place: every event of the game passes here for every quest in progress, and conditions never
    // replace their own quest's definition.
    if (!sourceModel) SourceModel();
    // Without a definition the state stays as it is and the answer is false.
    if (!sourceModel || !sourceModel->OnNotify(source, etype)) return false;
    State = QuestState::Completed;
    return true;
}

void QuestModel::QuestData::Dismiss(bool completed) {
    // Set before the tasks and listeners run, so they already see the quest as dismissed.
    State = QuestState::Dismissed;
    // The local pointer keeps the definition alive through the tasks, even if one of them replaces
    // the record's model.
    const auto model = sourceModel;  // read, never fetched
    if (model) {
        model->StopTimer();
        if (completed)
            model->ExecuteCompleteTasks();
        else
            model->ExecuteDeathTasks();
        // Follows the tasks because conditions drop their per-quest counters here; the tasks can
        // still read them.
        model->OnQuestCompleted(completed);
    } else {
        engine::Debug::LogError("Dismiss quest with null model: " + Name);
    }
    const auto self = weak_from_this().lock();
    OnQuestDismissed.Raise(completed, self, model);
    // Comes after the event, so listeners hear of this dismissal before the children register.
    // Complete is not told `completed`: a failed quest takes the same path to its children as a
    // fulfilled one.
    if (self) Complete();  // a record outside a storyline has no graph
}

std::vector<QuestModel::QuestData::Ptr> QuestModel::QuestData::Children() const {
    std::vector<Ptr> out;
    for (const auto& c : Childs)
        if (auto child = c.lock()) out.push_back(std::move(child));
    return out;
}

void QuestModel::QuestData::Clear() {
    StartMessageWasShown = false;
    weightsDecremented = false;
    std::fill(ConditionCompleteWasShown.begin(), ConditionCompleteWasShown.end(), false);
    QuestChainRewardReceived = false;
    // Unknown is the state from which SetAvailabilityWeight can release the record again.
    State = QuestState::Unknown;
}

void QuestModel::QuestData::ReInitByModel(const std::shared_ptr<QuestModel>& model) {
    ParentNames = model ? model->Parents : std::vector<std::string>();
    SetSourceModel(model);
}

std::shared_ptr<ICloneable> QuestModel::QuestData::Clone() {
    // The copy shares the definition and starts without children, weights or registration marks,
    // so it is not part of the graph.
    auto copy = std::make_shared<QuestData>();
    copy->Name = Name;
    copy->ParentNames = ParentNames;
    copy->State = State;
    copy->StartMessageWasShown = StartMessageWasShown;
    copy->ConditionCompleteWasShown = ConditionCompleteWasShown;
    copy->sourceModel = sourceModel;
    copy->QuestChainRewardReceived = QuestChainRewardReceived;
    return copy;
}

std::string QuestModel::QuestData::ToString() const { return Name + ":" + StateName(State); }

// ---- the graph

void QuestModel::QuestData::InitWeights() {
    const auto self = weak_from_this().lock();
    if (!self) return;
    std::deque<Ptr> q{self};
    // The first walk clears the visited marks left by an earlier run, going on only through marked
    // records; the second walk needs them cleared.
    while (!q.empty()) {
        const auto r = q.front();
        q.pop_front();
        if (!r->weightsInited) continue;
        r->weightsInited = false;
        for (const auto& c : r->Children())
            if (c->weightsInited) q.push_back(c);
    }
    q = {self};
    while (!q.empty()) {
        const auto r = q.front();
        q.pop_front();
        if (r->weightsInited) continue;
        r->weightsInited = true;
        for (const auto& c : r->Children()) {
            // Each visited record adds 1 to each child. If A leads to B and C, and both lead to D,
            // then B and C get 1 and D gets 2. The weight is added to, not restarted, so
            // ResetChildrens zeroes the records it resets beforehand.
            c->SetAvailabilityWeight(c->AvailabilityWeight() + 1);
            if (!c->weightsInited) q.push_back(c);
        }
    }
}

void QuestModel::QuestData::Complete() {
    const auto self = weak_from_this().lock();
    if (!self) return;
    // Only this record's mark is cleared, so a replayed quest can lower its children again while
    // descendants that already did so are skipped.
    weightsDecremented = false;
    std::deque<Ptr> q{self};
    while (!q.empty()) {
        const auto r = q.front();
        q.pop_front();
        if (r->weightsDecremented) continue;
        r->weightsDecremented = true;
        if (!r->IsCompleted()) continue;
        for (const auto& c : r->Children()) {
            // A child with weight 2 drops to 1 when its first parent finishes and stays Unknown;
            // the second parent brings it to 0 and releases it. The walk goes past a child only if
            // that child is completed too.
            c->SetAvailabilityWeight(c->AvailabilityWeight() - 1);
            if (!c->weightsDecremented) q.push_back(c);
        }
    }
    // Registration waits until the walk has ended, so a child is registered with its final weight.
    for (const auto& c : Children()) c->Register();
}

bool QuestModel::QuestData::InitLifeTimer() {
    const auto model = SourceModel();
    // A weak pointer, so the timer's handler does not keep the record alive.
    std::weak_ptr<QuestData> weak = weak_from_this();
    if (model && model->InitLifetimeTimer(State, [weak] {
            if (auto r = weak.lock()) r->Dismiss(false);
        }))
        return true;
    // Reached without a definition, with a lifetime that is not positive, or when no timer could
    // be started or found.
    Dismiss(false);
    return false;
}

void QuestModel::QuestData::Register() {
    const auto self = weak_from_this().lock();
    if (!self) return;
    // Start tasks, listeners and dismissals can call back into Register during a pass. Such a
    // record is queued once and handled after the pass.
    if (insideRegistration) {
        const bool queued = std::any_of(registrationQueue.begin(), registrationQueue.end(),
                                        [&](const std::weak_ptr<QuestData>& w) { return w.lock() == self; });
        if (!queued) registrationQueue.push_back(self);
        return;
    }
    insideRegistration = true;
    std::deque<Ptr> pass{self};
    while (!pass.empty()) {
        const auto r = pass.front();
        pass.pop_front();
        if (r->registered) continue;
        if (r->IsInProgress()) {
            const auto model = r->SourceModel();
            // An end date replaces Lifetime at each registration, so the remaining time follows
            // the clock.
            if (model && !model->EndDate.empty()) model->CalcLifeTime();
            // Exactly 0 means no time limit and needs no timer. A negative Lifetime goes on to
            // InitLifeTimer and ends in dismissal.
            if (model && (model->Lifetime == 0 || r->InitLifeTimer())) {
                if (r->State == QuestState::WaitingForFirstRegistration) {
                    // Start tasks run first so that the conditions see what they changed, and each
                    // condition's Register precedes its Init so that counters exist when read. A
                    // later registration finds another state and skips this block, so the tasks do
                    // not run twice.
                    for (const auto& task : model->StartTasks)
                        if (task) task->Execute();
                    for (const auto& c : model->CompleteConditions)
                        if (c) c->Register();
                    r->State = QuestState::New;
                    OnQuestFirstTimeRegistered.Raise(r);
                }
                bool met = true;
                for (const auto& c : model->CompleteConditions)
                    if (c) met = c->Init() && met;
                OnQuestActivated.Raise(r, met);
                // A quest that is not visible closes itself here; a visible one stays until
                // Dismiss is called. The children this releases land in the queue.
                if (met && !r->IsVisible()) r->Dismiss(true);
            } else if (!model) {
                engine::Debug::LogError("Quest " + r->Name + " has no definition; it cannot be registered");
            }
        } else if (r->IsCompleted()) {
            // A completed record passes the walk on, so registering an early quest reaches the
            // open ones behind it.
            for (const auto& c : r->Children())
                if (!Queued(pass, c)) pass.push_back(c);
        }
        // Set whatever the record's state was; SetAvailabilityWeight clears it again when an
        // Unknown record is released.
        r->registered = true;
    }
    // Cleared before the queue is read, or the next Register would only queue itself again.
    // Entries whose record is gone are dropped.
    insideRegistration = false;
    while (!registrationQueue.empty()) {
        const auto next = registrationQueue.front().lock();
        registrationQueue.erase(registrationQueue.begin());
        if (next) {
            next->Register();
            break;  // that run drains the rest
        }
    }
}

bool QuestModel::QuestData::ResettableState() {
    // A visible completed quest still waits to be dismissed, so it cannot be reset yet.
    return State == QuestState::Dismissed || (State == QuestState::Completed && !IsVisible());
}

void QuestModel::QuestData::ResetChildrens() {
    const auto self = weak_from_this().lock();
    if (!self) return;
    std::deque<Ptr> q{self};
    std::vector<Ptr> seen;
    while (!q.empty()) {
        const auto r = q.front();
        q.pop_front();
        for (const auto& c : r->Children()) {
            // The walk stops at a child still open or waiting to be dismissed, so its progress and
            // whatever lies behind it through that child stay untouched.
            if (!c->ResettableState()) continue;
            c->weightsInited = false;
            c->availabilityWeight = 0;
            c->Clear();
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
                seen.push_back(c);
                q.push_back(c);
            }
        }
    }
    // Weights now count only parents reachable from this record. A finished parent outside that
    // branch adds nothing, so replaying the branch is enough to release the children.
    InitWeights();
}

void QuestModel::QuestData::ResetStateOnly() {
    if (!ResettableState()) return;
    Clear();
    availabilityWeight = 0;
    registered = false;
    // Goes straight to waiting rather than Unknown: the replayed quest does not depend on its
    // parents finishing again.
    State = QuestState::WaitingForFirstRegistration;
}

void QuestModel::QuestData::ResetState(bool includeChildrens) {
    if (insideResetState || !ResettableState()) return;
    insideResetState = true;
    // Children are reset before Register, because an invisible quest whose conditions are met is
    // dismissed during it and at once lowers their weights.
    if (includeChildrens) ResetChildrens();
    ResetStateOnly();
    Register();
    insideResetState = false;
}

bool QuestModel::QuestData::SimulatedDecreaseAvailabilityWeight() {
    // Changes the number alone, without the state change SetAvailabilityWeight makes. A weight
    // already at 0 stays there and also returns true.
    availabilityWeight = std::max(availabilityWeight - 1, 0);
    return availabilityWeight == 0;
}

QM_SERIALIZABLE(QuestModel, "QuestModel, Quillmere");
QM_SERIALIZABLE(QuestModel::QuestData, "QuestModel+QuestData, Quillmere");

void QuestModel::QuestData::Describe(engine::Schema<QuestData>& s) {
    // Weights and registration marks are not saved, so a loaded graph needs InitWeights and
    // Register to rebuild them.
    s.Field("Name", &QuestData::Name)
        .Field("ParentNames", &QuestData::ParentNames)
        .Field("State", &QuestData::State)
        .Field("StartMessageWasShown", &QuestData::StartMessageWasShown)
        .Field("ConditionCompleteWasShown", &QuestData::ConditionCompleteWasShown)
        .Field("QuestChainRewardReceived", &QuestData::QuestChainRewardReceived);
}

void QuestModel::Describe(engine::Schema<QuestModel>& s) {
    // The parsed end date and the running timer are left out: Deserialized derives the first from
    // EndDate, and InitLifetimeTimer finds the second by the quest's name.
    s.Base<DataNode>()
        .Field("Parents", &QuestModel::Parents)
        .Field("Visible", &QuestModel::Visible)
        .Field("State", &QuestModel::State)
        .Field("SourceNPCID", &QuestModel::SourceNPCID)
        .Field("DestinationNPCID", &QuestModel::DestinationNPCID)
        .Field("StartTextID", &QuestModel::StartTextID)
        .Field("EndTextID", &QuestModel::EndTextID)
        .Field("SpriteCollectionName", &QuestModel::SpriteCollectionName)
        .Field("SpriteName", &QuestModel::SpriteName)
        .Field("CoinsReward", &QuestModel::CoinsReward)
        .Field("ExperienceReward", &QuestModel::ExperienceReward)
        .Field("CouponsReward", &QuestModel::CouponsReward)
        .Field("ItemsReward", &QuestModel::ItemsReward)
        .Field("StartTasks", &QuestModel::StartTasks)
        .Field("CompleteConditions", &QuestModel::CompleteConditions)
        .Field("CompleteTasks", &QuestModel::CompleteTasks)
        .Field("DeathTasks", &QuestModel::DeathTasks)
        .Field("Lifetime", &QuestModel::Lifetime)
        .Field("EndDate", &QuestModel::EndDate)
        .Field("StartMessageWasShown", &QuestModel::StartMessageWasShown)
        .Field("IgnoreStartMessage", &QuestModel::IgnoreStartMessage)
        .Field("ShowWindowOnActivation", &QuestModel::ShowWindowOnActivation);
}
