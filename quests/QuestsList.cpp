/*
 * Collects the quest names for the town's column, opens the quest window for names in it, and
 * keeps objects hidden below a player level. Show takes a snapshot of the names and both window
 * methods test against it, so they return false until Show has run. LevelLock is independent of
 * that list and follows the player's level changes. The block at the end installs the town
 * interface's quest hooks during static initialisation.
 */
#include "quests/QuestsList.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/UIGrid.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "quests/QuestsTimeEndController.h"

// ---- quest column

void QuestsList::Show() {
    names_.clear();
    if (!GameController::IsExists()) return;
    auto* gc = GameController::Instance();
    names_ = gc->VisibleQuestsInProgress();
    // Completed quests come after those in progress, and a name already in the list is not added
    // twice.
    for (const auto& q : gc->questsCompleted)
        if (q && std::find(names_.begin(), names_.end(), q->QuestName()) == names_.end())
            names_.push_back(q->QuestName());
}

bool QuestsList::Has(const std::string& questName) const {
    return std::find(names_.begin(), names_.end(), questName) != names_.end();
}

void QuestsList::OpenQuestWindow(const std::string& questName) {
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Quests", "QuestWindow")) : nullptr;
    if (ref && ref->View())
        ref->View()->Show();
    else
        engine::Debug::LogError("The quest window of " + questName + " could not be opened");
}

bool QuestsList::ShowQuestWindowImmediate(const std::string& questName) {
    if (!Has(questName)) return false;
    OpenQuestWindow(questName);
    return true;
}

// True means that the opening is scheduled, not that the window has opened. The lambda owns a copy
// of the name, so a later Show that rebuilds names_ does not affect it.
bool QuestsList::ShowQuestWindowWaitOneFrame(const std::string& questName) {
    if (!Has(questName)) return false;
    engine::TweenEngine::delayedCall(
        gameObject(), [questName] { OpenQuestWindow(questName); }, 1);
    return true;
}

// ---- level lock

void LevelLock::Init() {
    if (!PlayerController::IsExists()) return;
    auto info = PlayerController::Instance()->PlayerInfo();
    const bool reached = info->Level() >= MinLevel;
    gameObject()->SetActive(reached);
    // OnEnable calls Init again on each enabling, so listening_ prevents a second subscription.
    // The handler goes through a Ref and does nothing once the component is gone.
    if (!reached && !listening_) {
        listening_ = true;
        level_ = info->OnLevelChanged.Add([self = engine::Ref<LevelLock>(this)] {
            if (auto* l = self.Get()) l->OnLevelChanged();
        });
    }
}

// With MinLevel 5, a change to level 4 returns early, while 5, or a jump from 4 to 7, shows the
// object and has the parent grid lay itself out again.
void LevelLock::OnLevelChanged() {
    if (!PlayerController::IsExists() || PlayerController::Instance()->PlayerInfo()->Level() < MinLevel) return;
    gameObject()->SetActive(true);
    if (auto* grid = gameObject()->GetComponentInParent<engine::ui::UIGrid>()) grid->SetRepositionNow(true);
}

void LevelLock::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // level_ is a real connection only after Init has subscribed, hence the test of listening_.
    if (listening_ && PlayerController::IsExists())
        PlayerController::Instance()->PlayerInfo()->OnLevelChanged.Remove(level_);
}

QM_COMPONENT(QuestsList, "QuestsList");
QM_COMPONENT(LevelLock, "LevelLock");

namespace {
[[maybe_unused]] const bool installed = [] {
    // The quests start (and with them the timed-quest windows) when the town's interface starts.
    TownInterfaceHooks::initQuests = [] { GameController::Instance()->InitQuests(); };
    TownInterfaceHooks::processQuestTimeEndWindows = [](TownInterfaceHooks::Link final) {
        return QuestsTimeEndController::Instance().ProcessQuestTimeEndWindows(std::move(final));
    };
    // Searches the controller's own lists, not the column's snapshot, so the answer does not
    // depend on Show.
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
