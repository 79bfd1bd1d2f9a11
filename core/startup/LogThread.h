#pragma once
// The log file writer: any thread queues log items; one background thread appends them to "output.log" in the
// persistent data folder in batches, flushes after each batch and keeps the file below 3 MiB.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>

#include "platform/base/Log.h"
#include "platform/base/Threads.h"

class LogThread {
    struct Passkey {};

public:
    // One queued entry.
    struct LogItem {
        std::string condition;
        std::string stackTrace;
        engine::LogType type = engine::LogType::Log;
        std::int64_t time = 0;  // local date and time, milliseconds since the start of year 1

        LogItem() = default;
        // Stamped with the current local time.
        LogItem(std::string condition, std::string stackTrace, engine::LogType type);
        LogItem(std::string condition, std::string stackTrace, engine::LogType type, std::int64_t localTimeMs);

        // Time, " ", type name, ": ", condition; each further line of the condition as time, type and "   ", each
        // non-empty line of the stack trace as time, type and "   | ". No trailing line break. The time is empty
        // when it cannot be formatted.
        std::string ToString() const;
    };

    using OffMainThreadSink =
        std::function<void(const std::string& condition, const std::string& stackTrace, engine::LogType type)>;

    // A file longer than this is cut to its last kKeepBytes bytes.
    static constexpr std::int64_t kTruncateThreshold = 0x300000;
    static constexpr std::int64_t kKeepBytes = 0x200000;

    explicit LogThread(Passkey);
    virtual ~LogThread();
    LogThread(const LogThread&) = delete;
    LogThread& operator=(const LogThread&) = delete;

    // The single writer, made on first use.
    static std::shared_ptr<LogThread> Instance();
    // Persistent data folder + "/output.log", fixed on first use.
    static std::string LogPath();

    // Trims the file, opens it and starts the writer thread; false (and no thread) when the file cannot be opened.
    // Returns true at once when the writer already runs.
    bool StartLogging();
    // Queues one item; safe from any thread. Items are kept only while the writer runs. Items from a thread
    // other than InstancesManager::MainThreadID also go to the off-main-thread sink.
    void AddLogItem(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    // Blocks until everything queued so far is written and the file is flushed; returns at once when the writer
    // does not run. Main thread only.
    void Flush();
    // Takes no more items, writes every item queued before it (also while the writer is held), ends the writer
    // thread and closes the file. Does nothing when no writer runs.
    void StopLogging();
    // Stops the writer when it runs, then releases the wait events and the file.
    virtual void Dispose();
    bool IsLogging() const;

    // The analytics log bridge installs this so that lines logged off the main thread reach it. It is called with
    // the queue lock held (queue lock first, then the bridge's own lock); it must not log through engine::Debug.
    static void SetOffMainThreadSink(OffMainThreadSink sink);

    // Test support: forget the instance, the fixed log path and the sink.
    static void ResetForTests();
    // Test support: while held, the writer starts no batch until StopLogging. Do not Flush while held.
    void HoldWriterForTests(bool hold);

private:
    bool Truncate();     // true when the file was cut
    bool InitStreams();  // true when the file is open
    void CloseStreams();
    void LogThreadProc();
    void WriteBatch();

    // Guards the queue, the running flag and the events; re-entrant because the writer's own error reports
    // come back through the engine's log hook while it holds the lock.
    mutable std::recursive_mutex queueLock_;
    std::queue<LogItem> logQueue_;
    bool running_ = false;
    std::thread logThread_;
    std::FILE* stream_ = nullptr;  // the open log file; guarded by queueLock_
    std::unique_ptr<engine::WaitEvent> stopThread_;     // auto-reset
    std::unique_ptr<engine::WaitEvent> newItemExists_;  // manual-reset
    std::unique_ptr<engine::WaitEvent> allItemsSaved_;  // manual-reset
    std::atomic<bool> holdWriter_{false};
    engine::WaitEvent resumeWriter_{true};
};
