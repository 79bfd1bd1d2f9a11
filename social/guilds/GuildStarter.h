#pragma once
// The guild window (group "Guild", name "GuildWindow"); it needs the network and a backend login. The
// template's buttons are bound to the view and its tabs here, by the names the template gives them.
#include "gui/windows/IWindowStarter.h"

class GuildStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "Guild"; }
    std::string GetName() const override { return "GuildWindow"; }
    // Binds the tab buttons, the help button ("Body/Help"), and each tab's buttons.
    void SetupModels(ViewController* view) override;

    // Offline: the no-internet window and null. Not logged in: null (logged). Else the shown guild window.
    static ViewController* ShowWindow(ViewController* parent);
};
