/*
 * Offers a method call to the message receivers of one object found by name, and reports whether
 * one took it.
 */
#include "Messages.h"

#include "GameObject.h"
#include "platform/base/Log.h"

namespace engine {

bool SendMessage(std::string_view objectName, const std::string& method, const std::string& argument) {
    GameObject* target = GameObject::Find(objectName);
    if (!target) {
        Debug::LogWarning("SendMessage " + method + ": no object named " + std::string(objectName));
        return false;
    }
    bool taken = false;
    // The call stands left of ||, so later receivers are still asked after an earlier one has
    // taken the message.
    for (auto* receiver : target->GetComponents<MessageReceiver>())
        taken = receiver->OnMessage(method, argument) || taken;
    if (!taken) Debug::LogWarning("SendMessage " + method + ": " + std::string(objectName) + " has no receiver for it");
    return taken;
}

}  // namespace engine
