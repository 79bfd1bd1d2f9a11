// The daily tasks' answer to the item-source guide: their item is found through the diary's daily tab.
#include "core/startup/InstancesManager.h"
#include "goals/DailyQuestController.h"
#include "gui/windows/WindowsManager.h"
#include "quests/DiaryStarter.h"
#include "quests/ui/ItemGuideHooks.h"

namespace {
[[maybe_unused]] const bool dailyItemGuideInstalled = [] {
    ItemGuideHooks::isDailyQuestsItem = [](const std::string& item) {
        return DailyQuestController::IsDailyQuestsItem(item);
    };
    ItemGuideHooks::openDailyDiary = [] {
        auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
        const auto ref = wm ? wm->CreateWindow(std::make_shared<DiaryStarter>()) : nullptr;
        auto* window = ref ? ref->View() : nullptr;
        if (window) window->ShowImmediate();
        return window != nullptr;
    };
    return true;
}();
}  // namespace
