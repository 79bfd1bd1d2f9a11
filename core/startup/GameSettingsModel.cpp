#include "core/startup/GameSettingsModel.h"

QM_SERIALIZABLE(GameSettingsModel, "GameSettingsModel, Quillmere");
