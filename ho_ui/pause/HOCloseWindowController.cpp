#include "HOCloseWindowController.h"

QM_COMPONENT(HOCloseWindowController, "HOCloseWindowController");

void HOCloseWindowController::Init() {
    QMViewController::Init();
    DestroyOnLevelEnd = true;
    AnimatedShow = false;
    AnimatedClose = false;
}
