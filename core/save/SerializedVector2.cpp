/*
 * Registers both vector components with the schema under their names.
 */
#include "core/save/SerializedVector2.h"

void SerializedVector2::Describe(engine::Schema<SerializedVector2>& s) {
    s.Field("x", &SerializedVector2::x).Field("y", &SerializedVector2::y);
}
