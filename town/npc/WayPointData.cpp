/*
 * Lists the fields by which a baked point is saved and loaded, its neighbour indices included.
 */
#include "town/npc/WayPointData.h"

QM_SERIALIZABLE(WayPointData, "WayPointData, Quillmere");

void WayPointData::Describe(engine::Schema<WayPointData>& s) {
    s.Field("position", &WayPointData::position)
        .Field("type", &WayPointData::type)
        .Field("index", &WayPointData::index)
        .Field("next", &WayPointData::next);
}
