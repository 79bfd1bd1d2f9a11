/*
 * Registers TimerModel for saving: the base node's fields plus the timer list.
 */
#include "core/timers/TimerModel.h"

QM_SERIALIZABLE(TimerModel, "TimerModel, Quillmere");

void TimerModel::Describe(engine::Schema<TimerModel>& s) { s.Base<DataNode>().Field("timers", &TimerModel::timers); }
