// Registers the version record, so every build reads saves that carry it.
#include "core/save/QuillmereSyncAlgorithm.h"
