/*
 * Turns dismissals of uncompleted quests into time-out windows. A dismissal reported by the game
 * controller is checked against the quest's definition and listed. Its window then opens straight
 * away or, for the start-up list, as one link in a chain of callbacks that ends in the caller's
 * final action. Init needs an existing game controller, and until ProcessQuestTimeEndWindows has
 * been called no dismissal opens a window by itself. Entries stay listed until DismissQuest
 * removes them or the controller is disposed.
 */
#include "quests/QuestsTimeEndController.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "quests/ui/QuestEndWindowStarter.h"

namespace {
// The record's bound definition, else the temporary copy the hub unbinds it to.
std::shared_ptr<QuestModel> DefinitionOf(const QuestsTimeEndController::Record& record) {
    if (const auto& bound = record->BoundModel()) return bound;
    return QuestModel::QuestData::DefinitionSource ? QuestModel::QuestData::DefinitionSource(record->Name) : nullptr;
}

// A missing container, levels manager or current level counts as not being on the map, so the
// entry just stays listed.
bool OnTheMap() {
    auto* levels = InstancesManager::Container() ? InstancesManager::LevelsManager() : nullptr;
    const auto level = levels ? levels->CurLevel() : nullptr;
    return level && level->GetName() == QuestsTimeEndController::MapLevel;
}
}  // namespace

void QuestsTimeEndController::Init() {
    // Without a game controller the flag stays false, so a later call can still subscribe.
    if (listening_ || !GameController::IsExists()) return;
    listening_ = true;
    dismissed_ = GameController::Instance()->OnQuestDismissedUncompleted.Add(
        [this](std::shared_ptr<IQuestRecord> record) { OnQuestDismissed(record); });
}

void QuestsTimeEndController::OnQuestDismissed(const std::shared_ptr<IQuestRecord>& quest) {
    // A null record or one of another type fails the cast and is ignored.
    const auto record = std::dynamic_pointer_cast<QuestModel::QuestData>(quest);
    if (!record) return;
    const auto model = DefinitionOf(record);
    if (!model) {
        engine::Debug::LogError("Quest " + record->Name + " timed out but its definition cannot be read; no window");
        return;
    }
    if (!model->Visible || record->State != QuestModel::QuestState::Dismissed) return;
    List(record, model->GetDefaultLocalizationID());
    if (startup || !OnTheMap()) return;
    if (!OpenWindow(dismissedQuests.back()))
        engine::Debug::LogError("The time-out window of " + record->Name + " could not be opened; it waits");
}

void QuestsTimeEndController::List(const Record& record, std::string titleId) {
    if (!record) return;
    // Identity is the record pointer, not the quest's name, so a repeated dismissal of the same
    // record adds no second window.
    const bool listed = std::any_of(dismissedQuests.begin(), dismissedQuests.end(),
                                    [&](const TimedOut& e) { return e.record == record; });
    if (!listed) dismissedQuests.push_back({record, std::move(titleId)});
}

ViewController* QuestsTimeEndController::OpenWindow(const TimedOut& entry) {
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = wm ? wm->CreateWindow(std::make_shared<QuestEndWindowStarter>(entry.titleId, entry.record)) : nullptr;
    ViewController* view = ref ? ref->View() : nullptr;
    if (view) view->Show();
    return view;
}

QuestsTimeEndController::Action QuestsTimeEndController::ProcessQuestTimeEndWindows(Action finalAction) {
    // Cleared even when the list is empty; otherwise later time-outs on the map would go on
    // waiting.
    startup = false;
    if (dismissedQuests.empty()) return finalAction;
    return GenerateNewAction(0, std::move(finalAction));
}

QuestsTimeEndController::Action QuestsTimeEndController::GenerateNewAction(std::size_t index, Action finalAction) {
    // The chain walks a copy: each close shortens the list, which must not shift the links still to come.
    return Link(std::make_shared<const std::vector<TimedOut>>(dismissedQuests), index, std::move(finalAction));
}

QuestsTimeEndController::Action QuestsTimeEndController::Link(std::shared_ptr<const std::vector<TimedOut>> entries,
                                                              std::size_t index, Action finalAction) {
    if (index >= entries->size()) return finalAction;
    // The link shares ownership of the copied list and uses only static methods, so it doesn't
    // depend on the controller. With two entries, link 0 opens the first window, its continuation
    // builds link 1 for the second, and index 2 yields the final action.
    return [entries, index, finalAction] {
        const TimedOut& entry = (*entries)[index];
        PlayerController::ProcessWindow<ViewController>(
            [&entry] {
                auto* view = OpenWindow(entry);
                if (!view)
                    engine::Debug::LogError("The time-out window of " + entry.record->Name +
                                            " could not be opened; it waits for the next start-up");
                return view;
            },
            [entries, index, finalAction] {
                // The final action may be an empty function, and calling that would throw, hence
                // the test.
                if (auto next = Link(entries, index + 1, finalAction)) next();
            });
    };
}

void QuestsTimeEndController::DismissQuest(const Record& record) {
    std::erase_if(dismissedQuests, [&](const TimedOut& e) { return e.record == record; });
}

void QuestsTimeEndController::InternalDispose() {
    // If the game controller is already gone, there is nothing left to unsubscribe from.
    if (listening_ && GameController::IsExists())
        GameController::Instance()->OnQuestDismissedUncompleted.Remove(dismissed_);
    listening_ = false;
    dismissedQuests.clear();
    DropInstance();
}
