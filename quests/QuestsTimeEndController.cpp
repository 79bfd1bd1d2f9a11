#include "quests/QuestsTimeEndController.h"

#include <algorithm>
#include <memory>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "quests/QuestModel.h"

QuestsTimeEndController& QuestsTimeEndController::Instance() {
    static QuestsTimeEndController controller;
    return controller;
}

void QuestsTimeEndController::Start() {
    if (started_) return;
    started_ = true;
    dismissed_ = QuestModel::QuestData::OnQuestDismissed.Add(
        [this](bool completed, std::shared_ptr<QuestModel::QuestData> record, std::shared_ptr<QuestModel> model) {
            if (completed || !record || !model || !model->Visible) return;
            AddTimedOutQuest(record->Name);
            auto* levels = InstancesManager::Container() ? InstancesManager::LevelsManager() : nullptr;
            const auto level = levels ? levels->CurLevel() : nullptr;
            if (!startUpMode_ && level && level->GetName() == MapLevel) ShowWindow(record->Name, nullptr);
        });
}

void QuestsTimeEndController::AddTimedOutQuest(const std::string& questName) {
    if (std::find(quests_.begin(), quests_.end(), questName) == quests_.end()) quests_.push_back(questName);
}

void QuestsTimeEndController::ShowWindow(const std::string& questName, Action closed) {
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Quests", "QuestEndWindow")) : nullptr;
    ViewController* view = ref ? ref->View() : nullptr;
    auto done = [this, questName, closed] {
        std::erase(quests_, questName);
        if (closed) closed();
    };
    if (!view) {
        engine::Debug::LogError("The quest-end window of " + questName + " could not be opened");
        done();
        return;
    }
    auto once = std::make_shared<bool>(false);
    view->OnWindowClosed.Add([once, done](ViewController*) {
        if (*once) return;
        *once = true;
        done();
    });
    view->Show();
}

QuestsTimeEndController::Action QuestsTimeEndController::ProcessQuestTimeEndWindows(Action finalAction) {
    startUpMode_ = false;
    if (quests_.empty()) return finalAction;
    return [this, finalAction] {
        // One window per listed quest in order; each close takes its quest off the list.
        auto next = std::make_shared<std::function<void(std::size_t)>>();
        std::weak_ptr<std::function<void(std::size_t)>> weak = next;
        const auto names = quests_;
        *next = [this, names, finalAction, weak](std::size_t i) {
            if (i >= names.size()) {
                if (finalAction) finalAction();
                return;
            }
            auto self = weak.lock();
            ShowWindow(names[i], [self, i] {
                if (self) (*self)(i + 1);
            });
        };
        auto keep = next;
        (*keep)(0);
    };
}

void QuestsTimeEndController::Reset() {
    QuestModel::QuestData::OnQuestDismissed.Remove(dismissed_);
    quests_.clear();
    startUpMode_ = true;
    started_ = false;
}
