#pragma once
// The diary window (group "Diary", name "Diary"); without an argument it opens on its daily-task page.
#include "gui/windows/IWindowStarter.h"

class DiaryStarter : public IWindowStarter {
public:
    explicit DiaryStarter(bool onDaily = true) : onDaily(onDaily) {}
    std::string GetGroup() const override { return "Diary"; }
    std::string GetName() const override { return "Diary"; }
    // Shows the page the diary opens on: the object "Body/Daily" on the daily-task page, "Body/Story" else.
    void SetupModels(ViewController* window) override;

    bool onDaily;
};
