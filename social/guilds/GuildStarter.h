#pragma once
// The guild window (group "Guild", name "GuildWindow"); it needs the network and a backend login. Its help
// button ("Body/Help") shows the help overlay (GuildsTutorial) in place of the window's body.
#include "gui/windows/IWindowStarter.h"

class GuildStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "Guild"; }
    std::string GetName() const override { return "GuildWindow"; }
    // Binds the window's help button to its help overlay.
    void SetupModels(ViewController* view) override;

    // Offline: the no-internet window and null. Not logged in: null (logged). Else the shown guild window.
    static ViewController* ShowWindow(ViewController* parent);
};
