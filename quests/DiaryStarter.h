#pragma once
// The diary window (group "Diary", name "Diary", a DiaryView); without an argument it opens on its daily
// tab, with false on the chapter page at the current chapter.
#include "gui/windows/IWindowStarter.h"

class DiaryStarter : public IWindowStarter {
public:
    explicit DiaryStarter(bool onDaily = true) : onDaily(onDaily) {}
    std::string GetGroup() const override { return "Diary"; }
    std::string GetName() const override { return "Diary"; }
    // The window's CurrentTab: 2 (daily tasks) when onDaily, else 1 (chapter page).
    void SetupModels(ViewController* window) override;

    bool onDaily;
};
