/*
 * Runs the log writer against a real output.log in a temporary folder and checks the bytes that
 * arrive there. Producers queue entries with AddLogItem, a writer thread formats and appends them,
 * and Flush or StopLogging makes the file ready to be read back. The fixture points the data path
 * at its own folder before the log path is first used, because that path stays fixed from then on.
 * The tests cover the text form, the size limit, several producer threads, stopping and
 * restarting, and a path that cannot be opened.
 */
#include "core/startup/LogThread.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Threads.h"
#include "platform/engine/scenes/Time.h"

namespace fs = std::filesystem;

namespace {

// Bytes that differ from offset to offset, so a cut at the wrong position shows.
std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    // A fixed seed gives the same bytes on each run, so a failing size can be reproduced.
    std::uint32_t x = 12345;
    for (auto& c : s) {
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, bit 0 on every second step,
        // so the byte is taken from bits 23 to 30.
        c = static_cast<char>(x >> 23);
    }
    return s;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given, and trunc makes the file size equal to the size of the
    // argument.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Continues behind each hit, so overlapping matches count once. The searched text must not be
    // empty, or the position would not advance.
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + what.size())) ++n;
    return n;
}

// Milliseconds since year 1 of a UTC calendar date, used as a local time value.
std::int64_t Ms(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    using namespace std::chrono;
    // Midnight of 1 January 1970 gives exactly kUnixEpochMs; other dates add their distance from
    // it.
    const auto tp = sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
    return engine::kUnixEpochMs + duration_cast<milliseconds>(tp.time_since_epoch()).count();
}

// Sets TZ for the scope of a test and puts it back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The value is copied at once, because setenv may invalidate the pointer from getenv. An
        // unset TZ leaves old_ without a value, which differs from a TZ set to an empty string.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library take over the changed variable; the destructor calls it again for
        // the same reason.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// Gives a test its own folder, a reset LogThread and a record of logged errors. TearDown undoes
// this in an order that matters: the listener goes first because it captures this, and the folder
// is deleted after the reset, when the log is no longer in use.
class LogThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (auto& c : name) {
            // Names of parameterised tests contain slashes, which would turn the folder name into
            // nested paths.
            if (c == '/') c = '_';
        }
        // The process ID keeps test runs that go on at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("qm_logthread_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        oldDataPath_ = engine::Paths::PersistentDataPath();
        engine::Paths::SetPersistentDataPath(dir_.string());
        // Comes after the path switch, so the log path is first worked out with dir_ in place.
        LogThread::ResetForTests();
        oldMainThread_ = InstancesManager::MainThreadID;
        // The test thread counts as the main thread; entries from threads a test starts are then
        // off the main thread.
        InstancesManager::MainThreadID = engine::CurrentThreadId();
        listener_ = engine::Debug::AddListener([this](const std::string& c, const std::string&, engine::LogType t) {
            if (t != engine::LogType::Error) return;
            // Errors may be logged from the writer thread while the test thread reads the list, so
            // both sides take this lock.
            std::lock_guard lock(errorsMutex_);
            errors_.push_back(c);
        });
    }

    void TearDown() override {
        engine::Debug::RemoveListener(listener_);
        LogThread::ResetForTests();
        InstancesManager::MainThreadID = oldMainThread_;
        engine::Paths::SetPersistentDataPath(oldDataPath_);
        std::error_code ec;
        // The overload with an error code does not throw when the folder cannot be removed, so
        // cleanup does not fail a test that passed.
        fs::remove_all(dir_, ec);
    }

    std::string LogFile() const { return (dir_ / "output.log").string(); }
    // A missing file reads as empty text, so an empty result alone does not prove that the log was
    // created.
    std::string ReadLog() const { return engine::files::ReadAll(LogFile()).value_or(""); }
    std::vector<std::string> Errors() {
        std::lock_guard lock(errorsMutex_);
        // Returns a copy made under the lock, which the caller can read while further errors
        // arrive.
        return errors_;
    }

    fs::path dir_;
    std::string oldDataPath_;
    int oldMainThread_ = -1;
    int listener_ = 0;
    std::mutex errorsMutex_;
    std::vector<std::string> errors_;
};

// ---- text form

struct ToStringCase {
    engine::LogType type;
    const char* condition;
    const char* stackTrace;
    const char* expected;
};

class LogItemToString : public ::testing::TestWithParam<ToStringCase> {};

TEST_P(LogItemToString, JoinsTimeTypeMessageAndStackTrace) {
    const auto& c = GetParam();
    // A fixed time makes the whole text comparable: 4 March 2027, 05:06:07 prints with the day
    // first as 04.03.2027 05:06:07.
    LogThread::LogItem item(c.condition, c.stackTrace, c.type, Ms(2027, 3, 4, 5, 6, 7));
    EXPECT_EQ(item.ToString(), c.expected);
}

// Every line of an entry starts with its time and type, so none stands alone in the file.
#define QM_STAMP "04.03.2027 05:06:07 "
// The cases pin the line splitting. Further message lines are indented by two spaces, while stack
// trace lines also get a bar. A carriage return before a line break is dropped, a break at the end
// of the trace adds no blank line, and an empty message still gives one line.
INSTANTIATE_TEST_SUITE_P(
    Types, LogItemToString,
    ::testing::Values(
        ToStringCase{engine::LogType::Error, "boom", "at A()", QM_STAMP "Error: boom\n" QM_STAMP "Error:   | at A()"},
        ToStringCase{engine::LogType::Assert, "a", "", QM_STAMP "Assert: a"},
        ToStringCase{engine::LogType::Warning, "w", "s1\ns2\n",
                     QM_STAMP "Warning: w\n" QM_STAMP "Warning:   | s1\n" QM_STAMP "Warning:   | s2"},
        ToStringCase{engine::LogType::Log, "", "", QM_STAMP "Log: "},
        ToStringCase{engine::LogType::Log, "two\r\nlines", "LoadLevel",
                     QM_STAMP "Log: two\n" QM_STAMP "Log:   lines\n" QM_STAMP "Log:   | LoadLevel"},
        ToStringCase{engine::LogType::Exception, "x", "t", QM_STAMP "Exception: x\n" QM_STAMP "Exception:   | t"}));
#undef QM_STAMP

TEST(LogItem, DefaultIsEmptyLogItem) {
    LogThread::LogItem item;
    EXPECT_EQ(item.condition, "");
    EXPECT_EQ(item.stackTrace, "");
    EXPECT_EQ(item.type, engine::LogType::Log);
}

// ---- writing

TEST_F(LogThreadTest, EntryIsLocalTimeTypeMessageLineBreakAndStackTraceInUtf8WithoutBom) {
    // POSIX writes zone offsets with the opposite sign, so minus seven means ahead of UTC.
    ScopedTimeZone tz("QMT-7");  // seven hours ahead of UTC, so a UTC stamp would show
    // Adds the seven hours to the system clock by hand, so the expected stamp does not depend on
    // the zone handling under test.
    auto localStamp = [] {
        const auto unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        return engine::DateTime::Format(engine::kUnixEpochMs + unixMs + 7 * 3600 * 1000LL);
    };
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    // The second may change while the entry is made, so its stamp may match the clock from either
    // side of the call.
    const std::string before = localStamp();
    log->AddLogItem("Привет, ünï", "at Foo()\nat Bar()", engine::LogType::Warning);
    const std::string after = localStamp();
    log->Flush();

    const std::string text = ReadLog();
    ASSERT_GE(text.size(), before.size());
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    const std::string stamp = text.substr(0, before.size());
    EXPECT_TRUE(stamp == before || stamp == after) << stamp << " not in [" << before << ", " << after << "]";
    // The first line's stamp is expected on the trace lines too: one entry carries one time, even
    // if it is written across a change of second.
    EXPECT_EQ(text.substr(stamp.size()),
              " Warning: Привет, ünï\n" + stamp + " Warning:   | at Foo()\n" + stamp +
                  " Warning:   | at Bar()\n");
}

TEST_F(LogThreadTest, EmptyStackTraceGivesOneLine) {
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("only line", "", engine::LogType::Log);
    log->Flush();
    const std::string text = ReadLog();
    ASSERT_EQ(Count(text, "\n"), 1u);
    // The tail " Log: only line" with its line break is 16 characters long; the stamp in front
    // varies and is left out.
    EXPECT_EQ(text.substr(text.size() - 16), " Log: only line\n");
}

TEST_F(LogThreadTest, AppendsToAnExistingLog) {
    WriteFile(LogFile(), "earlier run\n");
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("this run", "", engine::LogType::Log);
    log->Flush();
    const std::string text = ReadLog();
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("earlier run\n", 0), 0u);
    EXPECT_NE(text.find(" Log: this run\n"), std::string::npos);
}

TEST_F(LogThreadTest, CreatesAMissingDataFolder) {
    const fs::path nested = dir_ / "a" / "b";
    // Has to happen before the first use of the log path in this test, since a later change is
    // ignored.
    engine::Paths::SetPersistentDataPath(nested.string());
    auto log = LogThread::Instance();
    EXPECT_EQ(LogThread::LogPath(), nested.string() + "/output.log");
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("hello", "", engine::LogType::Log);
    log->Flush();
    EXPECT_NE(engine::files::ReadAll(LogThread::LogPath()).value_or("").find("hello"), std::string::npos);
}

TEST_F(LogThreadTest, LogPathIsFixedOnFirstUse) {
    EXPECT_EQ(LogThread::LogPath(), dir_.string() + "/output.log");
    engine::Paths::SetPersistentDataPath((dir_ / "elsewhere").string());
    EXPECT_EQ(LogThread::LogPath(), dir_.string() + "/output.log");
}

// ---- size limit

struct TrimCase {
    std::size_t startSize;
    bool cut;
};

class LogThreadTrimAtStart : public LogThreadTest, public ::testing::WithParamInterface<TrimCase> {};

// The limits are 3 MiB (3145728 bytes) to trigger a cut and 2 MiB (2097152 bytes) to keep. One
// byte over the trigger is cut, while exactly 3 MiB stays whole. 2097153 bytes also stay whole:
// being longer than the kept size is not enough.
TEST_P(LogThreadTrimAtStart, KeepsTheLastTwoMiBOnlyWhenLongerThanThree) {
    const std::string original = Pattern(GetParam().startSize);
    WriteFile(LogFile(), original);
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    log->StopLogging();
    const std::string text = ReadLog();
    if (GetParam().cut) {
        ASSERT_EQ(text.size(), 2097152u);
        // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of binary text.
        EXPECT_TRUE(text == original.substr(original.size() - 2097152));
    } else {
        EXPECT_TRUE(text == original);
    }
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LogThreadTrimAtStart,
                         ::testing::Values(TrimCase{3145729, true}, TrimCase{3145728, false},
                                           TrimCase{2097153, false}, TrimCase{0, false}));

TEST_F(LogThreadTest, BatchThatCrossesTheLimitCutsTheFileAndKeepsWriting) {
    // Fifty bytes below the limit, so the start leaves the file alone and the next entry has to
    // trigger the cut.
    const std::string original = Pattern(3145728 - 50);
    WriteFile(LogFile(), original);
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    ASSERT_EQ(ReadLog().size(), original.size());

    // The line takes 126 bytes: 25 for stamp and type, 100 for the message and 1 for the line
    // break. 3145678 plus 126 is 3145804, which is 76 over the limit.
    log->AddLogItem(std::string(100, 'x'), "", engine::LogType::Log);
    log->Flush();
    std::string text = ReadLog();
    // Exactly 2 MiB with the new line at its end shows that the cut comes after the write and
    // keeps the newest bytes.
    ASSERT_EQ(text.size(), 2097152u);
    EXPECT_EQ(text.substr(text.size() - 101), std::string(100, 'x') + "\n");

    // The file is reopened after the cut: later entries still arrive.
    log->AddLogItem("after the cut", "", engine::LogType::Log);
    log->Flush();
    text = ReadLog();
    // Growth past 2 MiB shows that the second entry was appended and did not cause another cut.
    EXPECT_GT(text.size(), 2097152u);
    EXPECT_EQ(text.substr(text.size() - 20), " Log: after the cut\n");
    EXPECT_TRUE(Errors().empty());
}

// ---- flush

TEST_F(LogThreadTest, FlushReturnsOnlyWhenEverythingQueuedBeforeItIsInTheFile) {
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    constexpr int kItems = 2000;
    // A large batch makes it likely that entries are still waiting when Flush is called, so a
    // Flush that returned early would show up as missing lines.
    for (int i = 0; i < kItems; ++i) log->AddLogItem("item " + std::to_string(i), "", engine::LogType::Log);
    log->Flush();
    const auto lines = Lines(ReadLog());
    ASSERT_EQ(lines.size(), 1u * kItems);
    for (int i = 0; i < kItems; ++i) {
        const std::string& line = lines[i];
        const std::string tail = " Log: item " + std::to_string(i);
        ASSERT_GE(line.size(), tail.size());
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
    }
}

TEST_F(LogThreadTest, FlushReturnsWithAnEmptyQueueAndWithoutAWriter) {
    auto log = LogThread::Instance();
    // With no writer there is nobody to report the queue as written, so Flush must return without
    // waiting.
    log->Flush();  // never started
    ASSERT_TRUE(log->StartLogging());
    log->Flush();
    log->Flush();
    EXPECT_EQ(ReadLog(), "");
    log->StopLogging();
    log->Flush();  // stopped
    EXPECT_FALSE(log->IsLogging());
}

// ---- threads

TEST_F(LogThreadTest, LinesFromSeveralThreadsArriveIntactAndInOrderPerThread) {
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    constexpr int kThreads = 4;
    constexpr int kPerThread = 300;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes it; log can be captured
        // by reference because the threads are joined before it goes out of scope.
        workers.emplace_back([&log, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string id = std::to_string(t) + "/" + std::to_string(i);
                log->AddLogItem("worker " + id, "trace " + id, engine::LogType::Log);
            }
        });
    }
    // Joined before the flush, so the 1200 entries are all queued when Flush is called.
    for (auto& w : workers) w.join();
    log->Flush();

    const auto lines = Lines(ReadLog());
    ASSERT_EQ(lines.size(), 2u * kThreads * kPerThread);
    // Holds the next expected entry number per thread. Threads may mix freely in the file, but
    // within one thread the numbers must rise by one.
    std::vector<int> next(kThreads, 0);
    // An entry fills two neighbouring lines, message then trace. If entries of two threads were
    // mixed inside a pair, the IDs would differ or the message text would be missing.
    for (std::size_t k = 0; k < lines.size(); k += 2) {
        const auto pos = lines[k].find(" Log: worker ");
        ASSERT_NE(pos, std::string::npos) << lines[k];
        // 13 is the length of the searched text, so what remains is an ID such as 2/17: thread 2,
        // entry 17.
        const std::string id = lines[k].substr(pos + 13);
        const std::string trace = " Log:   | trace " + id;
        ASSERT_GE(lines[k + 1].size(), trace.size());
        EXPECT_EQ(lines[k + 1].substr(lines[k + 1].size() - trace.size()), trace);
        const int t = std::stoi(id.substr(0, id.find('/')));
        const int i = std::stoi(id.substr(id.find('/') + 1));
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(i, next[t]) << "thread " << t;
        next[t] = i + 1;
    }
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kPerThread);
}

TEST_F(LogThreadTest, OnlyItemsFromOtherThreadsReachTheOffMainThreadSink) {
    std::vector<std::tuple<std::string, std::string, engine::LogType>> seen;
    LogThread::SetOffMainThreadSink([&](const std::string& c, const std::string& s, engine::LogType t) {
        seen.emplace_back(c, s, t);  // calls are serialised by the queue lock
    });
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("from main", "main trace", engine::LogType::Error);
    // Joined at once, so the worker has finished with seen before the test reads it.
    std::thread([&] { log->AddLogItem("from worker", "worker trace", engine::LogType::Exception); }).join();
    log->Flush();

    // One call for two entries: the one from the main thread skips the sink, yet both are written
    // to the file below.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::get<0>(seen[0]), "from worker");
    EXPECT_EQ(std::get<1>(seen[0]), "worker trace");
    EXPECT_EQ(std::get<2>(seen[0]), engine::LogType::Exception);
    const std::string text = ReadLog();
    EXPECT_NE(text.find(" Error: from main\n"), std::string::npos);
    EXPECT_NE(text.find(" Error:   | main trace\n"), std::string::npos);
    EXPECT_NE(text.find(" Exception: from worker\n"), std::string::npos);
    EXPECT_NE(text.find(" Exception:   | worker trace\n"), std::string::npos);
}

TEST_F(LogThreadTest, ASinkThatThrowsDoesNotBreakTheProducer) {
    LogThread::SetOffMainThreadSink([](const std::string&, const std::string&, engine::LogType) {
        throw std::runtime_error("sink failed");
    });
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    // An exception that left the thread function would end the whole process, so AddLogItem has to
    // keep the sink's failure to itself and still queue the entry.
    std::thread([&] { log->AddLogItem("still written", "", engine::LogType::Log); }).join();
    log->Flush();
    EXPECT_NE(ReadLog().find("still written"), std::string::npos);
}

// ---- stop and restart

// A quit stops the writer right after the last lines are queued: they must all reach the file, also when the
// writer has not started on them yet.
TEST_F(LogThreadTest, EveryItemQueuedBeforeStopIsWritten) {
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("early", "", engine::LogType::Log);
    log->Flush();
    // Held after the first entry is written, so the next 5000 are still queued when the stop
    // arrives.
    log->HoldWriterForTests(true);
    constexpr int kItems = 5000;
    for (int i = 0; i < kItems; ++i) log->AddLogItem("line " + std::to_string(i), "", engine::LogType::Log);
    log->StopLogging();
    EXPECT_FALSE(log->IsLogging());
    log->AddLogItem("after stop", "", engine::LogType::Log);

    const auto lines = Lines(ReadLog());
    // One early line plus the 5000 held ones; the entry added after the stop is not among them.
    ASSERT_EQ(lines.size(), 1u + kItems);
    for (int i = 0; i < kItems; ++i) {
        const std::string tail = " Log: line " + std::to_string(i);
        ASSERT_GE(lines[1 + i].size(), tail.size());
        EXPECT_EQ(lines[1 + i].substr(lines[1 + i].size() - tail.size()), tail);
    }

    // A new writer starts with an empty queue.
    log->HoldWriterForTests(false);
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("kept", "", engine::LogType::Log);
    log->StopLogging();
    const std::string text = ReadLog();
    // The entry added between stop and restart is dropped for good, not kept for the next writer.
    EXPECT_EQ(text.find("after stop"), std::string::npos);
    EXPECT_EQ(Count(text, " Log: kept\n"), 1u);
}

TEST_F(LogThreadTest, StopWithoutWriterAndSecondStopDoNothing) {
    auto log = LogThread::Instance();
    log->StopLogging();  // never started
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("written", "", engine::LogType::Log);
    log->Flush();
    log->StopLogging();
    log->StopLogging();
    EXPECT_FALSE(log->IsLogging());
    log->AddLogItem("after stop", "", engine::LogType::Log);  // nothing runs to write it
    EXPECT_EQ(ReadLog().find("after stop"), std::string::npos);
    EXPECT_NE(ReadLog().find("written"), std::string::npos);
}

// The second start also returns true but must not add another writer or another queue; the single
// entry is expected once.
TEST_F(LogThreadTest, SecondStartKeepsTheRunningWriter) {
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("once", "", engine::LogType::Log);
    log->Flush();
    log->StopLogging();
    EXPECT_EQ(Count(ReadLog(), " Log: once\n"), 1u);
}

TEST_F(LogThreadTest, DisposeStopsARunningWriterAndAllowsANewStart) {
    auto log = LogThread::Instance();
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("first", "", engine::LogType::Log);
    // Stops the writer as StopLogging does, and the same instance can be started again afterwards.
    log->Dispose();
    EXPECT_FALSE(log->IsLogging());
    log->Flush();  // no writer: returns at once
    ASSERT_TRUE(log->StartLogging());
    log->AddLogItem("second", "", engine::LogType::Log);
    log->Flush();
    EXPECT_NE(ReadLog().find(" Log: second\n"), std::string::npos);
}

// ---- failures

TEST_F(LogThreadTest, UnopenableLogPathMakesStartFailWithAnError) {
    // A plain file stands where the data folder should be, so neither the folder nor a log inside
    // it can be created.
    const std::string blocker = (dir_ / "data").string();
    WriteFile(blocker, "not a folder");
    engine::Paths::SetPersistentDataPath(blocker);
    auto log = LogThread::Instance();
    testing::internal::CaptureStderr();  // the expected error line stays out of a passing run's output
    EXPECT_FALSE(log->StartLogging());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to init streams: "), std::string::npos);
    EXPECT_FALSE(log->IsLogging());
    const auto errors = Errors();
    // One failed start logs one error; the listener sees it as well as stderr.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Failed to init streams: ", 0), 0u) << errors[0];
    // Text after the prefix is required, so the message must also carry a reason.
    EXPECT_GT(errors[0].size(), std::string("Failed to init streams: ").size());

    // Without a writer the rest is harmless.
    log->AddLogItem("nowhere", "", engine::LogType::Log);
    log->Flush();
    log->StopLogging();
    // The failed start must leave the file in its way untouched.
    EXPECT_EQ(engine::files::ReadAll(blocker).value_or(""), "not a folder");
}

}  // namespace
