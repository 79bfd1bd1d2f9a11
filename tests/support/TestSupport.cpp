/*
 * Gives tests a temporary folder, a record of log messages, an application on its own data folder,
 * and makers of unusual BSON bytes. LogCapture listens from construction to destruction and guards
 * its entries with a mutex, as messages may come while a test reads. AppTest ties an application
 * to a TempDir.
 */
#include "TestSupport.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace qmtest {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qmtest-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, hence the writable string.
    char* made = ::mkdtemp(tmpl.data());
    path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
    id_ = engine::Debug::AddListener([this](const std::string& cond, const std::string&, engine::LogType type) {
        std::lock_guard lock(mutex_);
        entries_.push_back({type, cond});
    });
}

LogCapture::~LogCapture() { engine::Debug::RemoveListener(id_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_)
        if (e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

AppTest::AppTest() {
    engine::AppOptions opts;
    opts.dataDir = data_.path();
    app_ = std::make_unique<engine::Application>(std::move(opts));
}

// Ends the application before the members, its data folder among them, are destroyed.
AppTest::~AppTest() { app_.reset(); }

std::string FixturePath(const std::string& relative) { return std::string(QM_FIXTURES_DIR) + "/" + relative; }

std::string DeepBsonDocument(std::uint32_t levels) {
    std::string s;
    for (std::uint32_t k = 0; k < levels; ++k) {
        // A level adds 8 bytes: length 4, type and name 3, end 1. The innermost empty document has
        // 5, so one level gives 13.
        const std::uint32_t length = 8 * (levels - k) + 5;
        for (int b = 0; b < 4; ++b) s += static_cast<char>((length >> (8 * b)) & 0xFF);
        s += std::string(
            "\x03"
            "a\0",
            3);
    }
    return s + std::string("\x05\0\0\0\0", 5) + std::string(levels, '\0');
}

// Flips the case bit of the name's first letter ('a' becomes 'A'), which keeps the lengths valid.
// A missing name fails the test and returns the bytes unchanged.
std::string FlipMemberName(std::string bytes, const std::string& key, const std::string& after) {
    const std::size_t from = after.empty() ? 0 : bytes.find(after + std::string(1, '\0'));
    const std::size_t at = from == std::string::npos ? from : bytes.find(key + std::string(1, '\0'), from);
    if (at == std::string::npos)
        ADD_FAILURE() << "no member " << key;
    else
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    return bytes;
}

}  // namespace qmtest
