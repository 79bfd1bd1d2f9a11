#include "HOFlashLightHint.h"

HOFlashLightHint::HOFlashLightHint(HOHintManager* manager) : HOManuallyHint(manager) { instance = this; }

HOFlashLightHint::~HOFlashLightHint() {
    if (instance == this) instance = nullptr;
}
