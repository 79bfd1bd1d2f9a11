/*
 * Returns an object's existing listener before adding one, so that separate subscribers share the
 * same set of events.
 */
#include "platform/ui/input/UIEventListener.h"

namespace engine::ui {

QM_COMPONENT(UIEventListener, "UIEventListener");

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go || !go->IsAlive()) return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

}  // namespace engine::ui
