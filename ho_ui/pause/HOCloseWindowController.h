#pragma once
// The close window and the plain pause window of group "HO"; nothing in the play opens them yet.
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"

class HOCloseWindowController : public QMViewController {
public:
    void Init() override;

    static void Describe(engine::Schema<HOCloseWindowController>& s);
};

class HOCloseWindowStarter : public SimpleWindowStarter {
public:
    HOCloseWindowStarter() : SimpleWindowStarter("HO", "CloseWindow") {}
};

class HOPauseWindowStarter : public SimpleWindowStarter {
public:
    HOPauseWindowStarter() : SimpleWindowStarter("HO", "PauseWindow") {}
};
