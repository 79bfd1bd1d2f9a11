#pragma once
// The friends window ("FriendsWindow"/"FriendsWindow"): the tab it shows first and the gifts tab's inner tab,
// which the window hands on once (0: none).
#include "gui/windows/IWindowStarter.h"

class FriendsStarter : public IWindowStarter {
public:
    explicit FriendsStarter(int startTab = 0, int innerTab = 0) : startTab(startTab), innerTab(innerTab) {}
    std::string GetGroup() const override { return "FriendsWindow"; }
    std::string GetName() const override { return "FriendsWindow"; }
    void SetupModels(ViewController* window) override;

    int startTab = 0;
    int innerTab = 0;
};
