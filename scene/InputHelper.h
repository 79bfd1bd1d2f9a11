#pragma once
// The global input lock: blocks the scene input manager and makes the widget toolkit ignore all events
// while the game waits. The plain lock is a flag (one SwitchON undoes any number of SwitchOFF); the
// per-owner lock unlocks when its last owner lets go. The activity variant also shows the native busy
// spinner, one frame later, so that a show and a hide within one frame never reach the native side.
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class InputHelper {
public:
    enum class StateOfInput { ON = 0, OFF = 1 };

    static StateOfInput State() { return state; }
    static void SetState(StateOfInput value);
    static void SwitchON() { SetState(StateOfInput::ON); }
    static void SwitchOFF() { SetState(StateOfInput::OFF); }
    // Applies the state even when it is the current one.
    static void Switch(StateOfInput newState);

    // Owners are held by identity and never kept alive; a destroyed owner counts as gone.
    static void SwitchOFF(const engine::Object* owner);
    static void SwitchON(const engine::Object* owner);
    static void SwitchOFF(const std::shared_ptr<const void>& owner);
    static void SwitchON(const std::shared_ptr<const void>& owner);
    static void Switch(bool newState, const engine::Object* owner) { newState ? SwitchON(owner) : SwitchOFF(owner); }

    static void ShowActivityView();
    static void HideActivityView();
    static void ActivityViewImpl();

    static engine::Vector3 Position();
    static bool IsOverUI();

    static int OwnerCount();
    // Back to the start state (tests).
    static void ResetForTests();

private:
    struct Owner {
        engine::Ref<engine::Object> object;  // a scene object or component
        std::weak_ptr<const void> plain;     // any other shared object
        const void* identity = nullptr;      // compared only while the owner lives
        bool Alive() const { return object ? true : !plain.expired(); }
    };
    static void AddOwner(Owner owner);
    static void RemoveOwner(const void* identity);
    static void ScheduleActivityUpdate();

    static inline StateOfInput state = StateOfInput::ON;
    static inline StateOfInput prevState = StateOfInput::ON;
    static inline int delayedCallID = -1;
    static inline std::vector<Owner> list;
};
