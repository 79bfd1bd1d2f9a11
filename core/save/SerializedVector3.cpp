/*
 * Registers the three vector components with the schema, z included.
 */
#include "core/save/SerializedVector3.h"

void SerializedVector3::Describe(engine::Schema<SerializedVector3>& s) {
    s.Field("x", &SerializedVector3::x).Field("y", &SerializedVector3::y).Field("z", &SerializedVector3::z);
}
