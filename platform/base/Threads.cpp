/*
 * Hands out small thread ids, implements wait events on a mutex and condition variable, and counts
 * background work. An event's flag changes only under its own mutex, and a wait that succeeds on
 * an auto-reset event clears it in the same locked step. Tickets raise and lower one process-wide
 * count, and the BackgroundWork waits watch it.
 */
#include "Threads.h"

#include <atomic>
#include <cstdint>

namespace engine {

int CurrentThreadId() {
    static std::atomic<int> next{1};
    // Runs once per thread, on its first call, so ids follow the order of asking and are not
    // reused after a thread ends.
    thread_local int id = next.fetch_add(1);
    return id;
}

void WaitEvent::Set() {
    std::shared_ptr<Notifier> extra;
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
        // Copied so that the notifier outlives a WaitAny that returns meanwhile, and so that its
        // mutex is taken only after mutex_ is released; WaitAny nests the two the other way round.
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
    // Set wakes every waiter; on an auto-reset event the first to get the lock clears the flag and
    // the others go back to sleep.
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
        // Held from the checks until the wait begins. A Set after a failed check must take this
        // mutex to notify, so its wake-up cannot fall in between.
        std::unique_lock lock(notifier->mutex);
        while (true) {
            if (first.TryConsume()) {
                result = 0;
                break;
            }
            if (second.TryConsume()) {
                result = 1;
                break;
            }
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

namespace {
struct WorkCount {
    std::mutex mutex;
    std::condition_variable cv;
    int pending = 0;
    std::uint64_t ended = 0;
};
WorkCount& Work() {
    static auto* w = new WorkCount;  // outlives workers still ending at exit
    return *w;
}
}  // namespace

BackgroundWork::Ticket::Ticket() {
    std::lock_guard lock(Work().mutex);
    ++Work().pending;
}

BackgroundWork::Ticket::~Ticket() {
    {
        std::lock_guard lock(Work().mutex);
        --Work().pending;
        ++Work().ended;
    }
    Work().cv.notify_all();
}

int BackgroundWork::Pending() {
    std::lock_guard lock(Work().mutex);
    return Work().pending;
}

void BackgroundWork::WaitForEnd(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Work().mutex);
    if (Work().pending == 0) return;
    // Comparing the running total notices a piece that ended even if new work has already brought
    // `pending` back to the same number.
    const std::uint64_t seen = Work().ended;
    Work().cv.wait_for(lock, timeout, [seen] { return Work().ended != seen || Work().pending == 0; });
}

void BackgroundWork::WaitForAll(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Work().mutex);
    Work().cv.wait_for(lock, timeout, [] { return Work().pending == 0; });
}

}  // namespace engine
