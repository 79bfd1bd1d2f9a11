/*
 * A window that appears and closes without animation and is marked for destruction when the level
 * ends.
 */
#include "HOCloseWindowController.h"

QM_COMPONENT(HOCloseWindowController, "HOCloseWindowController");

void HOCloseWindowController::Init() {
    QMViewController::Init();
    DestroyOnLevelEnd = true;
    AnimatedShow = false;
    AnimatedClose = false;
}

void HOCloseWindowController::Describe(engine::Schema<HOCloseWindowController>& s) { s.Base<QMViewController>(); }
