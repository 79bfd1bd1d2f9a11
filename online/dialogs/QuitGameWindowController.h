#pragma once
// The quit question ("Quit"/"QuitWindow"): the confirm button reports "Quit" to analytics and then quits
// through the core's quit sequence, which saves; the close button keeps playing.
#include "gui/windows/QMViewController.h"

class QuitGameWindowController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::GameObject> quitButton;  // a click quits the game

    void Init() override;
    void QuitGame();

    static void Describe(engine::Schema<QuitGameWindowController>& s);

private:
    bool hooked_ = false;
};
