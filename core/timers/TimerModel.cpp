#include "core/timers/TimerModel.h"

QM_SERIALIZABLE(TimerModel, "TimerModel, Quillmere");
