/*
 * Keeps the scene dark from StartHint to FinishHint and runs the caller's finish action when the
 * hint ends.
 */
#include "HOFlashLightHint.h"

#include "HONightDarkness.h"
#include "platform/engine/objects/GameObject.h"

HOFlashLightHint::HOFlashLightHint(HOHintManager* manager) : manager_(manager) { instance = this; }

HOFlashLightHint::~HOFlashLightHint() {
    if (instance == this) instance = nullptr;
    if (auto* dark = darkness_.Get()) engine::GameObject::Destroy(dark->gameObject());
}

void HOFlashLightHint::StartHint(FinishAction finish) {
    finish_ = std::move(finish);
    running_ = true;
    if (!darkness_) darkness_ = HONightDarkness::Create();
}

void HOFlashLightHint::FinishHint() {
    if (!running_) return;
    running_ = false;
    if (auto* dark = darkness_.Get()) engine::GameObject::Destroy(dark->gameObject());
    darkness_ = {};
    // The action is moved out first, so if it starts the hint again, its new action is not cleared
    // here.
    auto finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) finish();
}
