/*
 * Keeps a fixed table of appliers indexed by kind minus 50, so registering is a range check and a
 * store, and finding one is a range check and an array read.
 */
#include "TweenDescr.h"

#include <string>

#include "platform/base/Log.h"

namespace engine::tween {
namespace {
// Constant-initialised, so registrations from other libraries' static objects always find it ready.
constinit TweenApplier g_appliers[kLastAppliedKind - kFirstAppliedKind + 1]{};
}  // namespace

bool RegisterApplier(TweenKind kind, TweenApplier applier) {
    const int k = static_cast<int>(kind);
    if (k < kFirstAppliedKind || k > kLastAppliedKind) {
        Debug::LogError("Tween: an applier can only serve kinds " + std::to_string(kFirstAppliedKind) + " to " +
                        std::to_string(kLastAppliedKind) + ", not " + std::to_string(k));
        return false;
    }
    g_appliers[k - kFirstAppliedKind] = applier;
    return true;
}

const TweenApplier* FindApplier(TweenKind kind) {
    const int k = static_cast<int>(kind);
    if (k < kFirstAppliedKind || k > kLastAppliedKind) return nullptr;
    const TweenApplier& a = g_appliers[k - kFirstAppliedKind];
    // An entry with neither function set counts as unregistered, so storing an empty applier takes
    // the kind out again.
    return a.init || a.update ? &a : nullptr;
}

}  // namespace engine::tween
