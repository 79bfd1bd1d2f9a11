#include "GameSettingsModel.h"
