/*
 * Registers both records for saving and lists their stored values.
 */
#include "town/rooms/PlayerRoomData.h"

QM_SERIALIZABLE(PlayerRoomData, "PlayerRoomData, Quillmere");
QM_SERIALIZABLE(PlayerRoomSlotData, "PlayerRoomSlotData, Quillmere");

void PlayerRoomData::Describe(engine::Schema<PlayerRoomData>& s) {
    // Reading "state" writes the field directly, while "State" goes through SetState and so raises
    // OnStateChanged when the value differs.
    s.Field("state", &PlayerRoomData::state)
        .Property("State", &PlayerRoomData::State, &PlayerRoomData::SetState)
        .Field("Rating", &PlayerRoomData::Rating);
}

void PlayerRoomSlotData::Describe(engine::Schema<PlayerRoomSlotData>& s) {
    s.Field("IsUnlocked", &PlayerRoomSlotData::IsUnlocked).Field("ActiveItem", &PlayerRoomSlotData::ActiveItem);
}
