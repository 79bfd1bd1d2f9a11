#include "core/timers/DateTimeInterval.h"

// The tournaments' task sets name this record as their nested type; the tag keeps that name.
QM_SERIALIZABLE(DateTimeInterval, "QuestSet+DateTimeInterval, Quillmere");

void DateTimeInterval::Describe(engine::Schema<DateTimeInterval>& s) {
    s.Field("Start", &DateTimeInterval::Start).Field("End", &DateTimeInterval::End);
}
