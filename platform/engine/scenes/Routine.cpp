/*
 * Turns each co_await in a routine into a record in its promise: the kind of wait, the frame it
 * began in and the data that kind needs. Nothing here decides when a wait is over; the application
 * resumes the routine. One promise serves all waits in turn, so fields left from an earlier kind
 * stay behind and only those matching the current wait kind have meaning.
 */
#include "platform/engine/scenes/Routine.h"

#include <string>

#include "platform/engine/scenes/Application.h"
#include "platform/base/Log.h"

namespace engine {
namespace {
int Frame() { return Application::Current() ? Application::Current()->frameTime().frameCount : 0; }
}  // namespace

// The exception is logged and goes no further: the routine then ends as if it had returned, and a
// parent awaiting it gets no error.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Debug::LogException("Exception in routine: unknown error");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    suspendFrame = Frame();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    suspendFrame = Frame();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    wait = WaitKind::Frames;
    suspendFrame = Frame();
    // At least one frame, so WaitFrames{0} waits as long as WaitFrames{1}.
    frames = w.frames < 1 ? 1 : w.frames;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Seconds;
    suspendFrame = Frame();
    // Stored as a deadline, not a countdown: 2.5 seconds awaited at game time 10 gives 12.5.
    until = (Application::Current() ? Application::Current()->frameTime().time : 0) + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::RealSeconds;
    suspendFrame = Frame();
    until = (Application::Current() ? Application::Current()->frameTime().unscaledTime : 0) + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    suspendFrame = Frame();
    // The condition is not tested here, so the routine suspends even if it already holds.
    predicate = std::move(w.predicate);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    suspendFrame = Frame();
    predicate = std::move(w.predicate);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitAsync w) {
    wait = WaitKind::Async;
    suspendFrame = Frame();
    op = std::move(w.op);
    return {};
}
Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine childRoutine) {
    auto* app = Application::Current();
    // With no application, an empty child or a refused start, the parent carries on without
    // suspending and its wait record stays untouched.
    if (!app || !childRoutine) return {true};
    std::uint64_t id = app->StartChildRoutine(owner, std::move(childRoutine));
    if (id == 0) return {true};
    wait = WaitKind::Child;
    suspendFrame = Frame();
    child = id;
    return {false};
}

}  // namespace engine
