/*
 * Looks up the active tutorial message every frame and hands it, or null, with its button to the
 * WindowCloser, whose Closed then triggers the log line.
 */
#include "ModeMessageAutoplay.h"

#include "gui/tutorial/TutorialMessage.h"
#include "platform/base/Log.h"

bool ModeMessageAutoplay::Tick() {
    auto* message = autoplay::OnScreenWindow<TutorialMessageWindow>(
        [](TutorialMessageWindow& m) { return m.gameObject()->activeInHierarchy(); });
    const bool busy = closer_.Tick(message, message ? message->closeButton.Get(message) : nullptr);
    if (closer_.Closed()) engine::Debug::Log("Autoplay: closed the mode message");
    return busy;
}
