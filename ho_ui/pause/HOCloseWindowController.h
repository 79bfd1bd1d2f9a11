#pragma once
// The close window and the plain pause window of group "HO"; nothing in the play opens them yet.
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"

class HOCloseWindowController : public QMViewController {
public:
    void Init() override;
    bool Configure(const nlohmann::json& j, std::string& err) { return engine::ui::ReadFields(*this, j, err); }
};

class HOCloseWindowStarter : public SimpleWindowStarter {
public:
    HOCloseWindowStarter() : SimpleWindowStarter("HO", "CloseWindow") {}
};

class HOPauseWindowStarter : public SimpleWindowStarter {
public:
    HOPauseWindowStarter() : SimpleWindowStarter("HO", "PauseWindow") {}
};
