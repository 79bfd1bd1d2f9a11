#include "HOFlashLightHint.h"

#include <memory>
#include <utility>

#include "DetectorMover.h"
#include "ho/modes/HONightDarkness.h"
#include "ho/modes/NightAddition.h"
#include "platform/engine/objects/GameObject.h"

namespace {
[[maybe_unused]] const bool flashLightMakerInstalled = [] {
    NightAddition::MakeFlashLight() = [] { return std::make_unique<HOFlashLightHint>(); };
    return true;
}();
}  // namespace

HOFlashLightHint::HOFlashLightHint(HOHintManager* manager) : HOManuallyHint(manager) { instance = this; }

HOFlashLightHint::~HOFlashLightHint() {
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
