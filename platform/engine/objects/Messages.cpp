/*
 * Delivers a text message either to the receivers on one object found by name or to those in a
 * whole hierarchy. SendMessage reports whether a receiver took it; BroadcastMessage ignores the
 * answers.
 */
#include "platform/engine/objects/Messages.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/base/Log.h"

#include <vector>

namespace engine {

bool SendMessage(std::string_view objectName, const std::string& method, const std::string& argument) {
    GameObject* target = GameObject::Find(objectName);
    if (!target) {
        Debug::LogWarning("SendMessage " + method + ": no object named " + std::string(objectName));
        return false;
    }
    bool taken = false;
    // OnMessage stands left of the || so that later receivers are still called after one has taken
    // the message.
    for (auto* receiver : target->GetComponents<MessageReceiver>())
        taken = receiver->OnMessage(method, argument) || taken;
    if (!taken) Debug::LogWarning("SendMessage " + method + ": " + std::string(objectName) + " has no receiver for it");
    return taken;
}

void BroadcastMessage(GameObject* root, const std::string& method, const std::string& argument) {
    if (!root) return;
    // Collected first: a receiver may change the hierarchy it is told about.
    std::vector<Ref<Component>> receivers;
    // MessageReceiver is not a Component, so the reference is held through a cross-cast and cast
    // back before the call.
    for (auto* r : root->GetComponentsInChildren<MessageReceiver>())
        receivers.emplace_back(dynamic_cast<Component*>(r));
    for (auto& r : receivers)
        if (auto* c = r.Get()) dynamic_cast<MessageReceiver*>(c)->OnMessage(method, argument);
}

}  // namespace engine
