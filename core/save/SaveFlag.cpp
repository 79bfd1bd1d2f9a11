/*
 * Names the record and its single field for the serializer.
 */
#include "core/save/SaveFlag.h"

QM_SERIALIZABLE(SaveFlag, "SaveFlag, Quillmere");

void SaveFlag::Describe(engine::Schema<SaveFlag>& s) { s.Field("Flag", &SaveFlag::Flag); }
