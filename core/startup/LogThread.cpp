#include "core/startup/LogThread.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/startup/InstancesManager.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/scenes/Time.h"

namespace {

struct Statics {
    Statics() {
        // Make the engine log exist before us so that it is still there while the writer ends at exit.
        engine::Debug::RemoveListener(0);
    }
    ~Statics() {
        // Stop the writer while the mutexes it may still take are alive.
        if (auto last = std::move(instance)) last->Dispose();
    }
    std::mutex mutex;  // instance and logPath
    std::shared_ptr<LogThread> instance;
    std::string logPath;
    std::mutex sinkMutex;
    std::shared_ptr<const LogThread::OffMainThreadSink> sink;
};

Statics& S() {
    static Statics s;
    return s;
}

std::shared_ptr<const LogThread::OffMainThreadSink> CurrentSink() {
    auto& s = S();
    std::lock_guard lock(s.sinkMutex);
    return s.sink;
}

std::int64_t LocalNowMs() {
    const auto now = std::chrono::system_clock::now();
    const std::int64_t unixMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    const std::int64_t offsetMs = localtime_r(&secs, &local) ? static_cast<std::int64_t>(local.tm_gmtoff) * 1000 : 0;
    return engine::kUnixEpochMs + unixMs + offsetMs;
}

std::string ErrnoMessage(int err) { return std::error_code(err, std::generic_category()).message(); }

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// ---- LogItem

LogThread::LogItem::LogItem(std::string condition, std::string stackTrace, engine::LogType type)
    : LogItem(std::move(condition), std::move(stackTrace), type, LocalNowMs()) {}

LogThread::LogItem::LogItem(std::string condition, std::string stackTrace, engine::LogType type,
                            std::int64_t localTimeMs)
    : condition(std::move(condition)), stackTrace(std::move(stackTrace)), type(type), time(localTimeMs) {}

std::string LogThread::LogItem::ToString() const {
    // Every line carries the time and type, so a grep or a tail never shows a line that belongs to no entry:
    // further lines of the message are indented, the stack trace's frames are marked with "| ".
    std::string head = engine::DateTime::Format(time);
    head += ' ';
    head += engine::LogTypeName(type);
    head += ':';
    std::string text;
    auto addLines = [&](std::string_view block, std::string_view firstMark, std::string_view mark, bool keepEmpty) {
        bool first = true;
        for (size_t start = 0; start <= block.size();) {
            size_t end = block.find('\n', start);
            if (end == std::string_view::npos) end = block.size();
            std::string_view line = block.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (keepEmpty || !line.empty()) {
                if (!text.empty()) text += '\n';
                text += head;
                text += first ? firstMark : mark;
                text += line;
                first = false;
            }
            start = end + 1;
        }
    };
    addLines(condition, " ", "   ", true);
    addLines(stackTrace, "   | ", "   | ", false);
    return text;
}

// ---- LogThread

LogThread::LogThread(Passkey) {}

LogThread::~LogThread() { Dispose(); }

std::shared_ptr<LogThread> LogThread::Instance() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.instance) s.instance = std::make_shared<LogThread>(Passkey{});
    return s.instance;
}

std::string LogThread::LogPath() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.logPath.empty()) s.logPath = engine::Paths::PersistentDataPath() + "/output.log";
    return s.logPath;
}

bool LogThread::StartLogging() {
    std::lock_guard lock(queueLock_);
    if (logThread_.joinable()) return true;  // a second writer would race the first over the file
    Truncate();
    if (!InitStreams()) return false;
    stopThread_ = std::make_unique<engine::WaitEvent>(false);
    newItemExists_ = std::make_unique<engine::WaitEvent>(true);
    allItemsSaved_ = std::make_unique<engine::WaitEvent>(true);
    try {
        logThread_ = std::thread(&LogThread::LogThreadProc, this);
    } catch (const std::system_error& e) {
        CloseStreams();
        engine::Debug::LogError(std::string("Failed to start the log writer: ") + e.what());
        return false;
    }
    running_ = true;
    return true;
}

void LogThread::AddLogItem(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    // Stamp outside the lock: a producer holds it only for the enqueue.
    LogItem item(condition, stackTrace, type);
    std::lock_guard lock(queueLock_);
    if (running_) {
        logQueue_.push(std::move(item));
        newItemExists_->Set();
    }
    if (engine::CurrentThreadId() != InstancesManager::MainThreadID) {
        if (auto sink = CurrentSink(); sink && *sink) {
            try {
                (*sink)(condition, stackTrace, type);
            } catch (...) {
                // A failing sink must not break the caller that only wanted to log.
            }
        }
    }
}

void LogThread::Flush() {
    if (!logThread_.joinable() || logThread_.get_id() == std::this_thread::get_id()) return;
    allItemsSaved_->Reset();
    newItemExists_->Set();
    allItemsSaved_->Wait();
}

void LogThread::StopLogging() {
    if (!logThread_.joinable()) return;
    {
        // No new items from here on; the writer writes what is queued before it ends.
        std::lock_guard lock(queueLock_);
        running_ = false;
    }
    stopThread_->Set();
    logThread_.join();
    std::lock_guard lock(queueLock_);
    CloseStreams();
}

void LogThread::Dispose() {
    StopLogging();
    std::lock_guard lock(queueLock_);
    stopThread_.reset();
    newItemExists_.reset();
    allItemsSaved_.reset();
    CloseStreams();
}

bool LogThread::IsLogging() const {
    std::lock_guard lock(queueLock_);
    return running_;
}

void LogThread::SetOffMainThreadSink(OffMainThreadSink sink) {
    auto shared = sink ? std::make_shared<const OffMainThreadSink>(std::move(sink)) : nullptr;
    auto& s = S();
    std::lock_guard lock(s.sinkMutex);
    s.sink = std::move(shared);
}

void LogThread::ResetForTests() {
    std::shared_ptr<LogThread> old;
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        old = std::move(s.instance);
        s.logPath.clear();
    }
    if (old) old->Dispose();
    SetOffMainThreadSink(nullptr);
}

void LogThread::HoldWriterForTests(bool hold) {
    holdWriter_ = hold;
    if (hold) {
        resumeWriter_.Reset();
    } else {
        resumeWriter_.Set();
    }
}

bool LogThread::Truncate() {
    namespace fs = std::filesystem;
    const std::string path = LogPath();
    auto fail = [](const std::string& message) {
        engine::Debug::LogError("Failed to truncate log: " + message);
        return false;
    };
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const auto length = fs::file_size(path, ec);
    if (ec) return fail(ec.message());
    if (length <= static_cast<std::uintmax_t>(kTruncateThreshold)) return false;

    CloseStreams();
    std::string tail;
    {
        FilePtr in(std::fopen(path.c_str(), "rb"));
        if (!in) return fail(ErrnoMessage(errno));
        if (fseeko(in.get(), -static_cast<off_t>(kKeepBytes), SEEK_END) != 0) return fail(ErrnoMessage(errno));
        tail.resize(static_cast<std::size_t>(kKeepBytes));
        const std::size_t got = std::fread(tail.data(), 1, tail.size(), in.get());
        if (std::ferror(in.get())) return fail(ErrnoMessage(errno));
        tail.resize(got);
    }
    // Replace by rename rather than delete-then-create: a failed write leaves the old file, not none.
    std::string error;
    if (!engine::files::WriteAtomic(path, tail, &error)) return fail(error);
    return true;
}

bool LogThread::InitStreams() {
    CloseStreams();
    const std::string path = LogPath();
    const std::string dir = engine::files::DirectoryOf(path);
    std::string error;
    if (!dir.empty() && !engine::files::Exists(dir) && !engine::files::CreateDirectories(dir, &error)) {
        engine::Debug::LogError("Failed to init streams: " + error);
        return false;
    }
    // Append mode; other processes may read the file meanwhile.
    stream_ = std::fopen(path.c_str(), "ab");
    if (!stream_) {
        engine::Debug::LogError("Failed to init streams: " + ErrnoMessage(errno));
        return false;
    }
    return true;
}

void LogThread::CloseStreams() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
}

void LogThread::LogThreadProc() {
    while (true) {
        // The stop event is first, so it wins when both are signalled; the last batch is written either way.
        if (engine::WaitEvent::WaitAny(*stopThread_, *newItemExists_) == 0) break;
        if (holdWriter_) {
            if (engine::WaitEvent::WaitAny(*stopThread_, resumeWriter_) == 0) break;
            continue;
        }
        WriteBatch();
    }
    WriteBatch();
    // What a failed write left cannot reach the file; a later writer starts with an empty queue.
    std::lock_guard lock(queueLock_);
    std::queue<LogItem>().swap(logQueue_);
}

void LogThread::WriteBatch() {
    std::lock_guard lock(queueLock_);
    allItemsSaved_->Reset();
    try {
        bool ok = true;
        while (ok && !logQueue_.empty()) {
            LogItem item = std::move(logQueue_.front());
            logQueue_.pop();
            if (!stream_) continue;  // no open file: the entry is dropped
            std::string text = item.ToString();
            text += '\n';
            ok = std::fwrite(text.data(), 1, text.size(), stream_) == text.size();
        }
        if (ok && stream_) ok = std::fflush(stream_) == 0;
        if (!ok && stream_) std::clearerr(stream_);  // let the next batch try again
        if (ok && Truncate()) InitStreams();
    } catch (...) {
        // A failed batch ends here; what is left in the queue waits for the next one.
    }
    newItemExists_->Reset();
    allItemsSaved_->Set();
}
