#pragma once
// Text messages sent to a scene object by its name, the way a native plugin talks to the game: every script
// of the object that takes messages is offered the method name and its one text argument.
#include <string>
#include <string_view>

namespace engine {

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // True when the method is one of this script's.
    virtual bool OnMessage(const std::string& method, const std::string& argument) = 0;
};

class GameObject;

// Offers the method to every script that takes messages on the active objects of root's hierarchy (root
// first, depth first); no receiver is required and nothing is logged when none takes it.
void BroadcastMessage(GameObject* root, const std::string& method, const std::string& argument = {});

// False (with a logged warning) when no active object has the name or none of its scripts takes the method.
bool SendMessage(std::string_view objectName, const std::string& method, const std::string& argument);

}  // namespace engine
