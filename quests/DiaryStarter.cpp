#include "quests/DiaryStarter.h"

#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/ViewController.h"

void DiaryStarter::SetupModels(ViewController* window) {
    if (!window) return;
    for (const auto& [page, shown] : {std::pair{"Body/Daily", onDaily}, std::pair{"Body/Story", !onDaily}})
        if (auto* t = window->transform()->Find(page)) t->gameObject()->SetActive(shown);
}

namespace {
[[maybe_unused]] const bool installed = [] {
    TownInterfaceHooks::diaryStarter = []() -> std::shared_ptr<IWindowStarter> {
        return std::make_shared<DiaryStarter>();
    };
    return true;
}();
}  // namespace
