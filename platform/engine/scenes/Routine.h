#pragma once
// Stepwise routines as C++20 coroutines. A routine runs at once up to its first wait; the application
// resumes it when the wait is over. Waits other than the end of the frame always last into a later frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
    std::function<void()> completed;
    void Complete() {
        isDone = true;
        progress = 1;
        if (completed) completed();
    }
};

struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitFrames {
    int frames;
};
struct WaitSeconds {
    float seconds;  // game time, scaled
};
struct WaitRealSeconds {
    float seconds;  // unscaled
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct WaitAsync {
    std::shared_ptr<AsyncOperation> op;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    enum class WaitKind { None, EndOfFrame, NextFrame, Frames, Seconds, RealSeconds, Until, While, Async, Child };
    struct promise_type {
        WaitKind wait = WaitKind::None;
        int suspendFrame = 0;
        int frames = 0;
        double until = 0;
        std::function<bool()> predicate;
        std::shared_ptr<AsyncOperation> op;
        std::uint64_t child = 0;
        std::uint64_t owner = 0;  // scheduler id of this routine

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitFrames w);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(WaitAsync w);
        // Awaiting another routine starts it under the same host and waits for its end.
        struct ChildAwait {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwait await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

}  // namespace engine
