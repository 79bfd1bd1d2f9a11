/*
 * Keeps one process-wide input state, which Switch applies to the input manager's block flag and
 * to UICamera::ignoreAllEvents. The plain calls pass through SetState, which skips a repeated
 * state, while the owner calls use Switch directly and record who holds the lock. Both share the
 * same state, so a plain SwitchON unlocks even while owners are listed. The activity calls change
 * the lock at once and leave the spinner to a delayed call that compares state with prevState.
 */
#include "InputHelper.h"

#include <algorithm>

#include "InputManager.h"
#include "core/startup/InstancesManager.h"
#include "platform/services/NativePlugin.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UICamera.h"

void InputHelper::SetState(StateOfInput value) {
    if (value == state) return;
    state = value;
    Switch(state);
}

void InputHelper::Switch(StateOfInput newState) {
    auto* im = InstancesManager::InputManager();
    if (newState == StateOfInput::ON) {
        if (im) im->blockInputManager = false;
        engine::ui::UICamera::ignoreAllEvents = false;
    } else if (newState == StateOfInput::OFF) {
        // Locking goes through the setter because it also drops the tracked hovers and presses;
        // unlocking has nothing to drop and writes the flag directly.
        if (im) im->SetBlockInputManager(true);
        engine::ui::UICamera::ignoreAllEvents = true;
    }
    state = newState;
}

void InputHelper::AddOwner(Owner owner) {
    // Alive is tested before the identity because a new object can get the address of a destroyed
    // one.
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [&](const Owner& o) { return o.Alive() && o.identity == owner.identity; });
    if (!listed) list.push_back(std::move(owner));
}

void InputHelper::RemoveOwner(const void* identity) {
    // Dead owners are swept here as well, so a null identity still serves as a pure cleanup and
    // unlocks if no living owner remains.
    std::erase_if(list, [identity](const Owner& o) { return !o.Alive() || o.identity == identity; });
    if (list.empty()) Switch(StateOfInput::ON);
}

void InputHelper::SwitchOFF(const engine::Object* owner) {
    Switch(StateOfInput::OFF);
    // A null or dead owner still locks input but leaves no entry to release.
    if (owner && owner->IsAlive())
        AddOwner({engine::Ref<engine::Object>(const_cast<engine::Object*>(owner)), {}, owner});
}

void InputHelper::SwitchON(const engine::Object* owner) { RemoveOwner(owner && owner->IsAlive() ? owner : nullptr); }

void InputHelper::SwitchOFF(const std::shared_ptr<const void>& owner) {
    Switch(StateOfInput::OFF);
    if (owner) AddOwner({{}, owner, owner.get()});
}

void InputHelper::SwitchON(const std::shared_ptr<const void>& owner) { RemoveOwner(owner.get()); }

void InputHelper::ScheduleActivityUpdate() {
    // At most one update is pending: a show then a hide before it runs leaves state equal to
    // prevState, and no native call is made.
    if (delayedCallID != -1) engine::TweenEngine::cancel(delayedCallID);
    engine::Tween t = engine::TweenEngine::delayedCall([] { ActivityViewImpl(); }, 1);
    if (auto* d = t.Get()) d->surviveCancelAll = true;
    delayedCallID = t.uniqueId();
}

void InputHelper::ShowActivityView() {
    if (state == StateOfInput::OFF) return;
    SwitchOFF();
    ScheduleActivityUpdate();
}

void InputHelper::HideActivityView() {
    if (state != StateOfInput::OFF) return;
    SwitchON();
    ScheduleActivityUpdate();
}

void InputHelper::ActivityViewImpl() {
    if (state != prevState) {
        if (state == StateOfInput::ON)
            engine::services::NativePlugin::HideProgressCircle();
        else
            engine::services::NativePlugin::ShowProgressCircle();
    }
    delayedCallID = -1;
    prevState = state;
}

engine::Vector3 InputHelper::Position() {
    auto* im = InstancesManager::InputManager();
    return im ? im->Position() : engine::Vector3{};
}

bool InputHelper::IsOverUI() {
    auto* im = InstancesManager::InputManager();
    return im && im->IsOverUI();
}

int InputHelper::OwnerCount() { return static_cast<int>(list.size()); }

void InputHelper::ResetForTests() {
    if (delayedCallID != -1) engine::TweenEngine::cancel(delayedCallID);
    delayedCallID = -1;
    state = prevState = StateOfInput::ON;
    list.clear();
    engine::ui::UICamera::ignoreAllEvents = false;
}
