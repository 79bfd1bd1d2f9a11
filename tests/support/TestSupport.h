#pragma once
#include <cstdint>
// Shared test helpers: a stepped application over a fresh data folder, and a capture of the engine log.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"

namespace qmtest {

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& leaf) const { return path_ + "/" + leaf; }

private:
    std::string path_;
};

struct LogEntry {
    engine::LogType type;
    std::string message;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages() const;
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear();

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

// Keeps the engine log off the console while a test provokes the errors it expects.
class QuietLog {
public:
    QuietLog() { engine::Debug::SetConsoleEcho(false, false); }
    ~QuietLog() { engine::Debug::SetConsoleEcho(true, false); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// An application with a manual clock, a fresh data folder and the shipped resources.
class AppTest : public ::testing::Test {
protected:
    AppTest();
    ~AppTest() override;
    engine::Application& app() { return *app_; }
    void Frames(int n, float dt = 1.f / 60.f) { app_->RunFrames(n, dt); }
    TempDir data_;
    LogCapture log_;
    std::unique_ptr<engine::Application> app_;
};

std::string FixturePath(const std::string& relative);

// Damaged saves. A BSON document {"a": {"a": ... {}}} `levels` deep (each level 8 bytes around the next).
std::string DeepBsonDocument(std::uint32_t levels);
// `bytes` with one bit flipped in the first BSON member name `key` (after the first member name `after`,
// when given); a failure of the test when there is none.
std::string FlipMemberName(std::string bytes, const std::string& key, const std::string& after = {});

}  // namespace qmtest
