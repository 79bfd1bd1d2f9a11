#include "town/npc/WayPointData.h"

QM_SERIALIZABLE(WayPointData, "WayPointData, Quillmere");
