#pragma once
// The engine's delayed calls by name on a behaviour: Invoke runs an action after seconds of scaled game
// time unless it is cancelled by its name first. A call ends with its behaviour (destroyed or its object
// deactivated) without running.
#include <functional>
#include <string>

namespace engine {

class Behaviour;

class DelayedCalls {
public:
    // Another call of the same name does not replace a pending one: both run.
    static void Invoke(Behaviour* owner, const std::string& name, float seconds, std::function<void()> action);
    // Cancels every pending call of that name on the owner.
    static void CancelInvoke(Behaviour* owner, const std::string& name);
    static void CancelInvoke(Behaviour* owner);
    static bool IsInvoking(const Behaviour* owner, const std::string& name);
};

}  // namespace engine
