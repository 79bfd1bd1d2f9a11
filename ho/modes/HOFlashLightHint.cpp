#include "HOFlashLightHint.h"

HOFlashLightHint::HOFlashLightHint(HOHintManager* manager) : manager_(manager) { instance = this; }

HOFlashLightHint::~HOFlashLightHint() {
    if (instance == this) instance = nullptr;
}

void HOFlashLightHint::StartHint(FinishAction finish) {
    finish_ = std::move(finish);
    running_ = true;
}

void HOFlashLightHint::FinishHint() {
    if (!running_) return;
    running_ = false;
    auto finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) finish();
}
