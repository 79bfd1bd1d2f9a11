/*
 * Listens to engine::Debug for as long as the object lives and keeps matching messages in a list.
 * The listener and the query methods share that list under one mutex, so a test may read it while
 * other threads log.
 */
#pragma once
// Collects the errors logged while it lives (and keeps them off the console).
#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace serial_test {

class LogCapture {
public:
    LogCapture() {
        engine::Debug::SetConsoleEcho(false);
        id_ = engine::Debug::AddListener([this](const std::string& message, const std::string&, engine::LogType type) {
            // Warnings and plain messages are dropped, so an empty list means no errors, not
            // silence.
            if (type != engine::LogType::Error) return;
            std::lock_guard lock(mutex_);
            errors_.push_back(message);
        });
    }
    ~LogCapture() {
        engine::Debug::RemoveListener(id_);
        engine::Debug::SetConsoleEcho(true);
    }
    // The listener captures this and the destructor removes id_, so a copy would remove a listener
    // that it never added.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy, so the caller can walk it without holding the lock.
    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }
    bool Logged(std::string_view part) const {
        std::lock_guard lock(mutex_);
        return std::any_of(errors_.begin(), errors_.end(),
                           [&](const std::string& e) { return e.find(part) != std::string::npos; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        errors_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
    int id_ = 0;
};

}  // namespace serial_test
