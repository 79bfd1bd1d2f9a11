/*
 * Lists the rectangle's four floats for the schema, keyed by their own names.
 */
#include "core/save/SerializedRect.h"

void SerializedRect::Describe(engine::Schema<SerializedRect>& s) {
    s.Field("x", &SerializedRect::x)
        .Field("y", &SerializedRect::y)
        .Field("width", &SerializedRect::width)
        .Field("height", &SerializedRect::height);
}
