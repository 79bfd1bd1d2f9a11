/*
 * Shows or hides the diary's daily tab through two hooks set during static initialisation, both of
 * which find the tab's component through one helper that adds it if missing.
 */
#include "goals/DailyQuestsWindow.h"

#include "goals/DailyQuestController.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "quests/diary/DiaryHooks.h"

bool DailyQuestsWindow::Init() {
    gameObject()->SetActive(true);
    // The tab is already active when this returns false: the result tells only whether the daily
    // tasks are initialised.
    return DailyQuestController::Instance().Initialized();
}

void DailyQuestsWindow::DeInit() { gameObject()->SetActive(false); }

QM_COMPONENT(DailyQuestsWindow, "DailyQuestsWindow");

namespace {
DailyQuestsWindow* TabOf(engine::GameObject* tab) {
    if (!tab) return nullptr;
    auto* window = tab->GetComponent<DailyQuestsWindow>();
    return window ? window : tab->AddComponent<DailyQuestsWindow>();
}

[[maybe_unused]] const bool dailyQuestsWindowInstalled = [] {
    DiaryHooks::initDailyTab = [](engine::GameObject* tab) {
        auto* window = TabOf(tab);
        return window && window->Init();
    };
    DiaryHooks::deInitDailyTab = [](engine::GameObject* tab) {
        if (auto* window = TabOf(tab)) window->DeInit();
    };
    return true;
}();
}  // namespace
