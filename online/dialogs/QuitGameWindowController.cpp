/*
 * Lets the player leave the game: the button set in the window's template leads to QuitGame, which
 * logs the event first and starts the quit last.
 */
#include "online/dialogs/QuitGameWindowController.h"

#include "core/startup/InstancesManager.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UIEventListener.h"

void QuitGameWindowController::Init() {
    QMViewController::Init();
    // Should Init run again, the flag keeps a second listener off the button, so one click reports
    // one "Quit" event.
    if (hooked_) return;
    hooked_ = true;
    if (auto* button = quitButton.Get(this)) {
        engine::Ref<QuitGameWindowController> self(this);
        engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->QuitGame();
        });
    }
}

void QuitGameWindowController::QuitGame() {
    engine::services::Analytics::NewDesignEvent("Quit");
    InstancesManager::Quit();
}

QM_COMPONENT(QuitGameWindowController, "QuitGameWindowController");

void QuitGameWindowController::Describe(engine::Schema<QuitGameWindowController>& s) {
    s.Base<QMViewController>().Field("quitButton", &QuitGameWindowController::quitButton);
}
