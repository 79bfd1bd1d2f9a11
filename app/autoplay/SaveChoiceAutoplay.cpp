/*
 * Answers the save choice in two presses: the chosen panel's select button, then the left button
 * of the confirmation box. The box is looked at first, so the panel is pressed only while no box
 * is open, and after a press the countdown in waited_ holds further steps back.
 */
#include "SaveChoiceAutoplay.h"

#include "online/dialogs/ReplaceSaveFromServerWithVersionsViewController.h"
#include "platform/base/Log.h"

bool SaveChoiceAutoplay::Tick() {
    if (finger_.Release()) return true;
    auto* window = ReplaceSaveFromServerWithVersionsViewController::Instance();
    if (!window) {
        // Cleared once the window has gone, so that a later save choice is answered anew.
        said_ = false;
        return false;
    }
    // A press is given time to open the box, or to start the upload or download.
    if (waited_ > 0 && --waited_ > 0) return true;
    engine::Vector2 at;
    if (auto* box = window->Confirmation()) {
        if (box->State() != ViewController::WindowState::Visible) return true;
        auto* yes = box->ButtonLeft.Get(box);
        if (!said_ && autoplay::InterfacePoint(yes ? yes->gameObject() : nullptr, at)) {
            finger_.Press(at);
            said_ = true;
            // With 30, the next 29 countdown Ticks return early and the thirtieth looks at the
            // window again.
            waited_ = 30;
            engine::Debug::Log(keepDevice_ ? "Autoplay: chose the device save" : "Autoplay: chose the server save");
        }
        return true;
    }
    if (said_ || window->State() != ViewController::WindowState::Visible) return true;
    auto* source = keepDevice_ ? window->deviceSource.Get(window) : window->serverSource.Get(window);
    if (source && autoplay::InterfacePoint(source->selectButton.Get(source), at)) {
        finger_.Press(at);
        waited_ = 30;
    } else {
        engine::Debug::LogError("Autoplay: the save choice window has no select button to press");
        waited_ = 60;
    }
    return true;
}
