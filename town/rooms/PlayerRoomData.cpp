#include "town/rooms/PlayerRoomData.h"

QM_SERIALIZABLE(PlayerRoomData, "PlayerRoomData, Quillmere");
QM_SERIALIZABLE(PlayerRoomSlotData, "PlayerRoomSlotData, Quillmere");
