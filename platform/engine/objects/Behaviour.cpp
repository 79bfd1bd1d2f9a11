/*
 * Ties a script's enabled flag and routines to the running application. Routines are started and
 * stopped through the current application with this behaviour as owner, and without an application
 * those calls do nothing.
 */
#include "platform/engine/objects/Behaviour.h"

#include "platform/engine/scenes/Application.h"

namespace engine {

Behaviour::~Behaviour() {
    if (auto* app = Application::Current()) {
        app->StopRoutinesOf(this);
        app->UnregisterBehaviour(this);
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    auto* app = Application::Current();
    // The flag is already stored here; only the callback is withheld while the object is inactive
    // or not yet awoken.
    if (!app || !gameObject() || !gameObject()->activeInHierarchy() || !awoken_) return;
    if (value && !enabledCalled_) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable still gets its
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    auto* app = Application::Current();
    if (!app || !routine) return {};
    return app->StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (auto* app = Application::Current()) app->StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
    if (auto* app = Application::Current()) app->StopRoutinesOf(this);
}

}  // namespace engine
