/*
 * Ties the scene's darkness to the tool's run: made once at the start, destroyed at the finish or
 * with the tool.
 */
#include "HOFlashLightHint.h"

#include <utility>

#include "ho/modes/HONightDarkness.h"
#include "platform/engine/objects/GameObject.h"

HOFlashLightHint::HOFlashLightHint(HOHintManager* manager) : HOManuallyHint(manager) { instance = this; }

HOFlashLightHint::~HOFlashLightHint() {
    // A newer flashlight may have taken the slot by now, and its pointer must stay.
    if (instance == this) instance = nullptr;
    DropDarkness();
}

void HOFlashLightHint::StartHint(Finish finish) {
    HOManuallyHint::StartHint(std::move(finish));
    if (!darkness_) darkness_ = HONightDarkness::Create();
}

void HOFlashLightHint::FinishHint() {
    DropDarkness();
    HOManuallyHint::FinishHint();
}

void HOFlashLightHint::DropDarkness() {
    if (auto* dark = darkness_.Get()) engine::GameObject::Destroy(dark->gameObject());
    darkness_ = {};
}
