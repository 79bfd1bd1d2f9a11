#include "HOManuallyHint.h"

#include <memory>
#include <utility>

#include "HOHintManager.h"

namespace {
[[maybe_unused]] const bool registered = HOHintManager::RegisterTools<HOPendantHint>();
}  // namespace

void HOManuallyHint::StartHint(Finish finish) {
    finish_ = std::move(finish);
    running_ = true;
}

void HOManuallyHint::FinishHint() {
    running_ = false;
    finish_ = nullptr;
}

void HOManuallyHint::End() {
    if (!running_) return;
    auto finish = std::move(finish_);
    FinishHint();
    if (finish) finish();
}
