#pragma once
// Small managed-style thread ids and the wait events the game's worker threads use.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace engine {

// A small integer per thread, stable for the thread's life (1 for the first thread that asks).
int CurrentThreadId();

// Like an OS wait event: manual-reset stays signalled until Reset; auto-reset lets one waiter through.
class WaitEvent {
public:
    explicit WaitEvent(bool manualReset, bool signalled = false) : manual_(manualReset), signalled_(signalled) {}
    void Set();
    void Reset();
    void Wait();
    bool WaitFor(std::chrono::milliseconds timeout);  // false on time-out
    bool IsSet() const;

    // Waits for the first of two events; returns 0 or 1. When both are signalled the first wins.
    static int WaitAny(WaitEvent& first, WaitEvent& second);

private:
    bool TryConsume();
    bool manual_;
    bool signalled_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    // WaitAny links a shared notifier so that either event can wake the waiter.
    struct Notifier {
        std::mutex mutex;
        std::condition_variable cv;
    };
    std::shared_ptr<Notifier> extra_;
};

// Counts work the game handed to worker threads whose result a later frame picks up (asset reads). A host
// running unpaced frames waits on it so that a busy machine cannot outrun a read.
class BackgroundWork {
public:
    // Taken on the thread that starts the work, released by the worker when its result is ready.
    class Ticket {
    public:
        Ticket();
        ~Ticket();
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
    };
    static int Pending();
    // Returns once a piece of work ends, nothing is pending, or the time-out passes.
    static void WaitForEnd(std::chrono::milliseconds timeout);
    // Returns once nothing is pending or the time-out passes: a frame that waits for only the first of two
    // reads may adopt the second a frame later on a busy machine, so the same run would differ.
    static void WaitForAll(std::chrono::milliseconds timeout);
};

}  // namespace engine
