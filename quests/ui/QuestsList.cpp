/*
 * Keeps one pad per quest in a town column and opens quest windows one at a time. Init subscribes
 * to the GameController, whose events add pads, announce completed quests and remove dismissed
 * ones. questAliases holds the pads from top to bottom, and Invalidate turns that order into
 * object names. currentQuestWindow blocks further windows until the open one hides; hiding a
 * completed quest's window dismisses the quest, and the dismissal event removes the pad and looks
 * for the next window to show.
 */
#include "quests/ui/QuestsList.h"

#include <algorithm>

#include "AddItemTask.h"
#include "QuestRuntime.h"
#include "StorylineData.h"
#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/QMViewController.h"
#include "gui/windows/WindowsQueue.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/UIGrid.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/drops/DropController.h"
#include "quests/QuestsTimeEndController.h"
#include "quests/ui/QuestItem.h"
#include "quests/ui/QuestViewController.h"
#include "quests/ui/QuestWindowStarter.h"

namespace {
using Record = QuestsList::Record;
// Gives null for a record that is not a QuestData; the callers skip those.
Record AsRecord(const std::shared_ptr<IQuestRecord>& r) { return std::dynamic_pointer_cast<QuestModel::QuestData>(r); }

void Play(const std::string& sound) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", sound);
}

std::string CurQuestName() {
    auto* runtime = QuestRuntime::Current();
    return runtime && runtime->Storyline() ? runtime->Storyline()->CurQuest : std::string();
}
}  // namespace

// ---- the hub's events

void QuestsList::Init() {
    // If the GameController does not exist yet, subscribed_ stays false and a later call can still
    // subscribe. After that, repeated calls do nothing.
    if (subscribed_ || !GameController::IsExists()) return;
    auto* gc = GameController::Instance();
    engine::Ref<QuestsList> self(this);
    // Makes a hub callback from a member function. It does nothing once the list is gone or when
    // the record is not a QuestData, so the handlers can rely on a non-null record.
    auto on = [self](void (QuestsList::*handler)(const Record&)) {
        return [self, handler](std::shared_ptr<IQuestRecord> r) {
            auto* list = self.Get();
            if (const auto record = AsRecord(r); list && record) (list->*handler)(record);
        };
    };
    // The returned ids are kept because OnDestroy needs them to unsubscribe.
    new_ = gc->OnNewQuestInProgress.Add(on(&QuestsList::OnNewQuestInProgress));
    completed_ = gc->OnQuestCompleted.Add(on(&QuestsList::OnQuestCompleted));
    dismissed_ = gc->OnQuestDismissed.Add(on(&QuestsList::OnQuestDismissed));
    subscribed_ = true;
}

// The search for a window to show runs even if the new quest belongs to the other kind of list, as
// long as it is visible.
void QuestsList::OnNewQuestInProgress(const Record& record) {
    if (!record->IsVisible()) return;
    if (Qualifies(record)) AddQuest(record, false);
    ShowNextCompleted();
}

void QuestsList::OnQuestCompleted(const Record& record) {
    // A quest without a pad here is not this list's to announce.
    auto* pad = GetQuestItem(record->Name);
    if (!pad) return;
    Play("QuestComplete");
    // An open window of this list shows its own quest (and refills when it is the met one); the met one
    // follows when it closes.
    if (auto* open = dynamic_cast<QuestViewController*>(currentQuestWindow.Get())) open->OnQuestCompleted(record);
    if (!currentQuestWindow) ShowQuestWindow(pad);
}

void QuestsList::OnQuestDismissed(const Record& record) {
    // The pad leaves first, so that ShowNextCompleted cannot pick the dismissed quest again.
    if (GetQuestItem(record->Name)) RemoveQuest(record);
    ShowNextCompleted();
}

// ---- filling

bool QuestsList::Qualifies(const Record& record) const {
    if (!record) return false;
    const auto model = record->SourceModel();
    if (!model) {
        engine::Debug::LogError("The quest " + record->Name + " has no definition; it gets no pad");
        return false;
    }
    // A quest with a life timer fits a list with showTimersQuestOnly set, and one without a timer
    // fits a list with it cleared; no quest fits both kinds.
    return record->IsVisible() && (model->LifeTimer() != nullptr) == showTimersQuestOnly;
}

// AddQuest inserts at the front, so the completed quests, added second, end up above those in
// progress. Sorting waits until the end because each added pad renumbers the others.
void QuestsList::Show() {
    if (!GameController::IsExists()) return;
    auto* gc = GameController::Instance();
    ShowQuests(gc->questsInProgress);
    ShowQuests(gc->questsCompleted);
    if (showTimersQuestOnly) Sort();
}

void QuestsList::ShowQuests(const std::vector<std::shared_ptr<IQuestRecord>>& records) {
    const std::string current = CurQuestName();
    // The current quest is added last, so that it stands above the others of its pass.
    const auto snapshot = records;
    for (const auto& r : snapshot)
        if (const auto record = AsRecord(r); record && record->Name != current && Qualifies(record))
            AddQuest(record, true);
    for (const auto& r : snapshot)
        if (const auto record = AsRecord(r); record && record->Name == current && Qualifies(record))
            AddQuest(record, true);
}

QuestItem* QuestsList::AddQuest(const Record& record, bool atStart) {
    if (!record) return nullptr;
    // Keeps a quest to one pad, also when it is reported by an event and found again by Show.
    if (auto* existing = GetQuestItem(record->Name)) return existing;
    auto* tpl = questTemplate.Get(this);
    auto* parent = grid.Get(this);
    if (!tpl || !parent) {
        engine::Debug::LogError("The quest list " + gameObject()->name() + " has no pad template or grid; no pad for " +
                                record->Name);
        return nullptr;
    }
    auto* go = engine::GameObject::Instantiate(tpl, parent->transform());
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    auto* pad = go->GetComponent<QuestItem>();
    if (!pad) {
        engine::Debug::LogError("The quest pad template carries no QuestItem: " + tpl->name());
        // A clone without a QuestItem cannot be tracked in questAliases, so it is removed again.
        engine::GameObject::Destroy(go);
        return nullptr;
    }
    // The front of the list is the top of the column. Invalidate below then gives the new pad
    // position 0 and moves the others down by one.
    questAliases.insert(questAliases.begin(), engine::Ref<QuestItem>(pad));
    engine::Ref<QuestsList> self(this);
    pad->Init(record, 0, questsScroll.Get(this), [self](QuestItem* clicked) {
        if (auto* list = self.Get()) list->OnQuestClicked(clicked);
    });
    pad->Show(atStart);
    Invalidate();
    if (auto* scroll = questsScroll.Get(this)) scroll->ResetPosition();
    parent->Reposition();
    return pad;
}

// The pad leaves questAliases before its hiding starts, so lookups no longer find it meanwhile.
// The grid closes the gap when Hide reports back. The loop must end after the erase, which
// invalidates the iterator.
void QuestsList::RemoveQuest(const Record& record) {
    if (!record) return;
    for (auto it = questAliases.begin(); it != questAliases.end(); ++it) {
        auto* pad = it->Get();
        if (!pad || pad->QuestName() != record->Name) continue;
        questAliases.erase(it);
        engine::Ref<QuestsList> self(this);
        pad->Hide([self] {
            if (auto* list = self.Get()) list->Reposition();
        });
        return;
    }
}

void QuestsList::Reposition() {
    if (auto* g = grid.Get(this)) g->SetRepositionNow(true);
}

// Returns a copy without the pads that are already destroyed, so callers can loop over it while
// questAliases changes.
std::vector<QuestItem*> QuestsList::Pads() const {
    std::vector<QuestItem*> pads;
    for (const auto& ref : questAliases)
        if (auto* pad = ref.Get()) pads.push_back(pad);
    return pads;
}

const std::vector<engine::Ref<QuestItem>>& QuestsList::QuestAliases() {
    // Dead references must go first, because the comparison below dereferences both sides.
    std::erase_if(questAliases, [](const engine::Ref<QuestItem>& r) { return !r.Get(); });
    // Sorts the member itself, so the order by object name also becomes the order that Pads and
    // Invalidate use from then on.
    std::stable_sort(questAliases.begin(), questAliases.end(),
                     [](const engine::Ref<QuestItem>& a, const engine::Ref<QuestItem>& b) {
                         return a->gameObject()->name() < b->gameObject()->name();
                     });
    return questAliases;
}

// Gives the names in the same order as QuestAliases but sorts a copy, leaving questAliases
// untouched.
std::vector<std::string> QuestsList::QuestNames() const {
    auto sorted = Pads();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](QuestItem* a, QuestItem* b) { return a->gameObject()->name() < b->gameObject()->name(); });
    std::vector<std::string> names;
    for (auto* pad : sorted) names.push_back(pad->QuestName());
    return names;
}

QuestItem* QuestsList::GetQuestItem(const std::string& questName) const {
    for (auto* pad : Pads())
        if (pad->QuestName() == questName) return pad;
    return nullptr;
}

// Numbers the pads from 0 in list order through ChangeName, then asks the grid for a new layout.
// Needed after each change of the order in questAliases that should become visible.
void QuestsList::Invalidate() {
    int position = 0;
    for (auto* pad : Pads()) pad->ChangeName(position++);
    Reposition();
}

// Gives position 0 to the quest that ends last: end times 300, 100 and 200 get positions 0, 2 and
// 1. Only the names change, not questAliases.
void QuestsList::Sort() {
    if (!showTimersQuestOnly) return;
    auto left = Pads();
    for (int position = 0;; ++position) {
        QuestItem* best = nullptr;
        std::int64_t bestEnd = 0;
        // Starting from 0 with a strict comparison leaves out pads without a lifetime or with an
        // end time of 0 or less, which keep their names. Of two equal end times the earlier pad in
        // the list goes first.
        for (auto* pad : left)
            if (pad->HasLifetime() && pad->EndTime() > bestEnd) {
                best = pad;
                bestEnd = pad->EndTime();
            }
        if (!best) break;
        best->ChangeName(position);
        // Each round removes one pad, so the outer loop ends when no timed pad is left.
        std::erase(left, best);
    }
}

// Moves the quest's pad to the front. A pad whose priority is not Normal stays where it is and the
// call returns false, on which the quest window leaves the storyline's current quest alone.
bool QuestsList::SetCurQuest(const Record& record) {
    auto* pad = record ? GetQuestItem(record->Name) : nullptr;
    if (!pad || pad->Priority() != MainInterfaceScrollPadItem::Normal) return false;
    std::erase_if(questAliases, [pad](const engine::Ref<QuestItem>& r) { return r.Get() == pad; });
    questAliases.insert(questAliases.begin(), engine::Ref<QuestItem>(pad));
    Invalidate();
    return true;
}

// ---- windows

void QuestsList::ShowQuestWindows() {
    // The notification comes before the search, so a quest that it completes is already found as
    // completed.
    if (GameController::IsExists()) GameController::Instance()->Notify(engine::serial::Any(), GameEventType::None);
    ShowNextCompleted();
}

// Handles at most one pad per call, the first that is completed or is new and asks for its window.
// The others get their turn from OnQuestDismissed or OnWindowClosed. A record that is not visible
// goes to DissmissQuest without a window.
void QuestsList::ShowNextCompleted() {
    for (auto* pad : Pads()) {
        const auto& record = pad->Data;
        if (!record) continue;
        const bool completed = record->State == QuestModel::QuestState::Completed;
        const bool announce =
            record->State == QuestModel::QuestState::New && pad->Model && pad->Model->ShowWindowOnActivation;
        if (!completed && !announce) continue;
        if (record->IsVisible())
            ShowQuestWindow(pad);
        else
            DissmissQuest(record);
        return;
    }
}

void QuestsList::ShowNextCompleted(float delay) {
    engine::Ref<QuestsList> self(this);
    engine::TweenEngine::delayedCall(gameObject(), delay, [self] {
        if (auto* list = self.Get()) list->ShowNextCompleted();
    });
}

void QuestsList::ShowQuestWindow(QuestItem* pad) {
    // One window at a time: a request made while another is open is dropped, not stored. Completed
    // quests are found again later by their state.
    if (currentQuestWindow || !pad) return;
    auto* window = pad->ShowQuestWindow();
    if (!window) return;
    // Set before the window is shown, so a request raised while it opens is already refused.
    currentQuestWindow = window;
    engine::Ref<QuestsList> self(this);
    hide_ = window->OnHideWindow.Add([self](ViewController* w) {
        if (auto* list = self.Get()) list->OnHideWindow(w);
    });
    closed_ = window->OnWindowClosed.Add([self](ViewController* w) {
        if (auto* list = self.Get()) list->OnWindowClosed(w);
    });
    // A QMViewController takes its turn in the queue; another kind of window is shown directly.
    if (auto* queued = dynamic_cast<QMViewController*>(window))
        WindowsQueue::Instance()->Show(queued);
    else
        window->Show();
}

void QuestsList::OnHideWindow(ViewController* window) {
    if (window) window->OnHideWindow.Remove(hide_);
    // Must be cleared before the dismissal below, whose event calls ShowNextCompleted;
    // ShowQuestWindow would refuse the next window while this one still counted as open.
    if (currentQuestWindow.Get() == window) currentQuestWindow = nullptr;
    const auto record = QuestWindowStarter::RecordOf(window);
    if (record && record->State == QuestModel::QuestState::Completed) DissmissQuest(record);
}

void QuestsList::OnWindowClosed(ViewController* window) {
    if (window) window->OnWindowClosed.Remove(closed_);
    const auto record = QuestWindowStarter::RecordOf(window);
    // For a completed quest OnHideWindow has asked for the dismissal, and that event brings the
    // next window. Here the search is needed for the other cases, such as closing a quest still in
    // progress.
    if (!record || record->State != QuestModel::QuestState::Completed) ShowNextCompleted();
}

// Leaves the pad in place; it is removed when the hub reports the dismissal to OnQuestDismissed.
void QuestsList::DissmissQuest(const Record& record) {
    if (GameController::IsExists()) GameController::Instance()->DissmissQuest(record);
}

// True means that the quest has a pad here, not that a window opened: with another window open
// ShowQuestWindow does nothing.
bool QuestsList::ShowQuestWindowImmediate(const Record& record) {
    auto* pad = record ? GetQuestItem(record->Name) : nullptr;
    if (!pad) return false;
    pad->HideNewIcon(true);
    ShowQuestWindow(pad);
    return true;
}

bool QuestsList::ShowQuestWindowWaitOneFrame(const Record& record) {
    auto* pad = record ? GetQuestItem(record->Name) : nullptr;
    if (!pad) return false;
    pad->HideNewIcon(true);
    engine::Ref<QuestsList> self(this);
    engine::Ref<QuestItem> padRef(pad);
    // The wait is 0.3 s rather than a frame. List and pad are looked up again afterwards, and
    // ShowQuestWindow ignores a pad that has gone in the meantime.
    engine::TweenEngine::delayedCall(gameObject(), 0.3f, [self, padRef] {
        if (auto* list = self.Get()) list->ShowQuestWindow(padRef.Get());
    });
    return true;
}

bool QuestsList::ShowQuestWindowImmediate(const std::string& questName) {
    auto* pad = GetQuestItem(questName);
    return pad && ShowQuestWindowImmediate(pad->Data);
}

bool QuestsList::ShowQuestWindowWaitOneFrame(const std::string& questName) {
    auto* pad = GetQuestItem(questName);
    return pad && ShowQuestWindowWaitOneFrame(pad->Data);
}

void QuestsList::OnQuestClicked(QuestItem* pad) {
    // Raised before the checks, so listeners hear of a click even when no window follows.
    OnQuestItemClicked.Raise(pad);
    if (!pad || !pad->Model) return;
    // The quest's item is still flying to the player: its window would show it missing.
    if (DropController::IsExists())
        for (const auto& task : pad->Model->StartTasks)
            if (const auto add = std::dynamic_pointer_cast<AddItemTask>(task);
                add && add->InvItem && DropController::Instance()->IsHereDrop(add->InvItem->ItemName))
                return;
    // The sound is played for the click itself, even if another window is open and this one is
    // refused.
    ShowQuestWindow(pad);
    Play("click_1");
}

void QuestsList::OnDestroy() {
    OnQuestItemClicked.Clear();
    questAliases.clear();
    // The hub is left alone when the game is exiting or the GameController is already gone.
    if (subscribed_ && !InstancesManager::Exited && GameController::IsExists()) {
        auto* gc = GameController::Instance();
        gc->OnNewQuestInProgress.Remove(new_);
        gc->OnQuestCompleted.Remove(completed_);
        gc->OnQuestDismissed.Remove(dismissed_);
    }
    subscribed_ = false;
    SceneBehaviourEx::OnDestroy();
}

QM_COMPONENT(QuestsList, "QuestsList");

namespace {
// The initializer of this constant runs at program start and installs the hooks, which lets the
// town interface reach the quests without calling this code by name.
[[maybe_unused]] const bool questsListInstalled = [] {
    // The quests start (and with them the timed-quest windows) when the town's interface starts.
    TownInterfaceHooks::initQuests = [] { GameController::Instance()->InitQuests(); };
    TownInterfaceHooks::processQuestTimeEndWindows = [](TownInterfaceHooks::Link final) {
        return QuestsTimeEndController::Instance()->ProcessQuestTimeEndWindows(std::move(final));
    };
    // Searches the quests in progress and the completed ones, so a dismissed quest found in
    // neither gives false, as does a call before the GameController exists.
    TownInterfaceHooks::questRecordExists = [](const std::string& name) {
        if (!GameController::IsExists()) return false;
        auto* gc = GameController::Instance();
        for (const auto* list : {&gc->questsInProgress, &gc->questsCompleted})
            for (const auto& q : *list)
                if (q && q->QuestName() == name) return true;
        return false;
    };
    return true;
}();
}  // namespace

// Lists the three references and the flag that decides between timed and untimed quests; the pads
// and subscriptions are run-time state and stay out.
void QuestsList::Describe(engine::Schema<QuestsList>& s) {
    s.Field("questsScroll", &QuestsList::questsScroll)
        .Field("grid", &QuestsList::grid)
        .Field("questTemplate", &QuestsList::questTemplate)
        .Field("showTimersQuestOnly", &QuestsList::showTimersQuestOnly);
}
