#include "core/save/SaveFlag.h"

QM_SERIALIZABLE(SaveFlag, "SaveFlag, Quillmere");
