#include "Threads.h"

#include <atomic>

namespace engine {

int CurrentThreadId() {
    static std::atomic<int> next{1};
    thread_local int id = next.fetch_add(1);
    return id;
}

void WaitEvent::Set() {
    std::shared_ptr<Notifier> extra;
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
        extra = extra_;
    }
    cv_.notify_all();
    if (extra) {
        std::lock_guard l(extra->mutex);
        extra->cv.notify_all();
    }
}

void WaitEvent::Reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool WaitEvent::IsSet() const {
    std::lock_guard lock(mutex_);
    return signalled_;
}

bool WaitEvent::TryConsume() {
    std::lock_guard lock(mutex_);
    if (!signalled_) return false;
    if (!manual_) signalled_ = false;
    return true;
}

void WaitEvent::Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return signalled_; });
    if (!manual_) signalled_ = false;
}

bool WaitEvent::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!cv_.wait_for(lock, timeout, [&] { return signalled_; })) return false;
    if (!manual_) signalled_ = false;
    return true;
}

int WaitEvent::WaitAny(WaitEvent& first, WaitEvent& second) {
    auto notifier = std::make_shared<Notifier>();
    {
        std::scoped_lock lock(first.mutex_, second.mutex_);
        first.extra_ = second.extra_ = notifier;
    }
    int result = -1;
    {
        std::unique_lock lock(notifier->mutex);
        while (true) {
            if (first.TryConsume()) { result = 0; break; }
            if (second.TryConsume()) { result = 1; break; }
            notifier->cv.wait(lock);
        }
    }
    {
        std::scoped_lock lock(first.mutex_, second.mutex_);
        first.extra_.reset();
        second.extra_.reset();
    }
    return result;
}

}  // namespace engine
