#include "HOManuallyHint.h"

#include <memory>
#include <utility>

#include "HOHintManager.h"

namespace {
[[maybe_unused]] const bool hoManuallyHintRegistered = HOHintManager::RegisterTools<HOPendantHint>();
}  // namespace

void HOManuallyHint::StartHint(Finish finish) {
    finish_ = std::move(finish);
    running_ = true;
    if (hintManager) mark_.Show();  // a tool pressed by the player; the night's own flashlight marks nothing
}

void HOManuallyHint::FinishHint() {
    mark_.Hide();
    running_ = false;
    finish_ = nullptr;
}

void HOManuallyHint::End() {
    if (!running_) return;
    auto finish = std::move(finish_);
    FinishHint();
    if (finish) finish();
}
