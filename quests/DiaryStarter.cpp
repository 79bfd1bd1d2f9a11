/*
 * Chooses the diary's opening tab from onDaily and, during static initialization, installs the
 * factory through which TownInterfaceHooks hands out a DiaryStarter as a plain IWindowStarter.
 */
#include "quests/DiaryStarter.h"

#include "gui/town/TownInterfaceHooks.h"
#include "quests/diary/DiaryView.h"

void DiaryStarter::SetupModels(ViewController* window) {
    if (auto* diary = dynamic_cast<DiaryView*>(window))
        diary->CurrentTab = onDaily ? DiaryView::Daily : DiaryView::Chapter;
}

namespace {
[[maybe_unused]] const bool diaryStarterInstalled = [] {
    TownInterfaceHooks::diaryStarter = []() -> std::shared_ptr<IWindowStarter> {
        return std::make_shared<DiaryStarter>();
    };
    return true;
}();
}  // namespace
