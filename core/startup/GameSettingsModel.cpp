#include "core/startup/GameSettingsModel.h"
