#include "MiniGameInfo.h"

QM_SERIALIZABLE(MiniGameInfo, "MiniGameInfo, Quillmere");
