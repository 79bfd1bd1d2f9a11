#pragma once
// The saved per-player records of a room and of a room slot, attached to their static nodes under "Data".
#include <string>

#include "platform/base/Event.h"
#include "platform/serial/Serial.h"

class PlayerRoomData {
public:
    static inline const std::string DataTypeName = "Data";
    enum class StateType { Disabled = 0, Locked = 1, Unlocked = 2 };

    int Rating = 0;
    engine::Event<> OnStateChanged;  // raised by SetState when the value changes; not saved

    StateType State() const { return state; }
    void SetState(StateType value) {
        if (state == value) return;
        state = value;
        OnStateChanged.Raise();
    }

    // "state" and "State" carry the same value: saves written by either name read back into one field.
    static void Describe(engine::Schema<PlayerRoomData>& s);

private:
    StateType state = StateType::Disabled;
};

class PlayerRoomSlotData {
public:
    static inline const std::string DataTypeName = "Data";
    bool IsUnlocked = false;
    std::string ActiveItem;  // dotted path of the chosen decoration; empty until a choice was made

    static void Describe(engine::Schema<PlayerRoomSlotData>& s);
};
