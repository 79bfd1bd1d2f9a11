/*
 * Exercises the small base helpers: Base64 text, file replacement, UTF-8 checks, wait events, the
 * count of background work and weak references. The file tests work in a temporary folder of their
 * own. The threaded tests hold a worker at a wait event until the state before its end has been
 * checked, so their results do not hang on timing. The pending count is shared by the whole
 * process, which is why it is compared with a value read at the start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "platform/base/Base64.h"
#include "platform/base/Files.h"
#include "platform/base/Ref.h"
#include "platform/base/Strings.h"
#include "platform/base/Threads.h"
#include "support/TestSupport.h"

TEST(Base64, RoundTripsAndRejectsBadText) {
    // Lengths 0 to 4 cover the padding cases: one byte over a group of three gives two '=', two
    // bytes give one, a full group none. The last string is built with its length because it holds
    // a NUL.
    for (std::string s :
         {std::string(), std::string("f"), std::string("fo"), std::string("foo"), std::string("\0\xff\x10z", 4)})
        EXPECT_EQ(engine::base64::Decode(engine::base64::Encode(s)), s);
    EXPECT_EQ(engine::base64::Encode("foob"), "Zm9vYg==");
    // A line break inside the text is skipped, unlike the stray '!' below.
    EXPECT_EQ(engine::base64::Decode("Zm9v\nYg=="), "foob");
    // Refused here are a length that is no multiple of four, a foreign character, data after the
    // padding, and too much padding.
    for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "Z==="}) EXPECT_FALSE(engine::base64::Decode(bad)) << bad;
}

TEST(Files, AtomicWriteReplacesWholeFilesAndKeepsTheOldOneOnFailure) {
    qmtest::TempDir dir;
    // Neither a nor b exists yet, so the write has to create the parent folders itself.
    const std::string target = dir / "a/b/c.txt";
    ASSERT_TRUE(engine::files::WriteAtomic(target, "first"));
    ASSERT_TRUE(engine::files::WriteAtomic(target, "second"));
    EXPECT_EQ(engine::files::ReadAll(target), "second");
    // The target's folder is a file: the write fails with a message, nothing else changes.
    const std::string blocked = dir / "plain";
    ASSERT_TRUE(engine::files::WriteAtomic(blocked, "keep"));
    std::string error;
    EXPECT_FALSE(engine::files::WriteAtomic(blocked + "/inside.txt", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::files::ReadAll(blocked), "keep");
    // A directory in the target's place cannot be replaced.
    EXPECT_FALSE(engine::files::WriteAtomic(dir / "a", "x", &error));
    EXPECT_TRUE(engine::files::IsDirectory(dir / "a"));
}

TEST(Files, AnUnflushedCopyReplacesTheOldOneAndLeavesNoTemporaries) {
    qmtest::TempDir dir;
    const std::string copy = dir / "saves/game.sav.copy";
    ASSERT_TRUE(engine::files::WriteUnflushedCopy(copy, "first"));
    ASSERT_TRUE(engine::files::WriteUnflushedCopy(copy, "second"));
    EXPECT_EQ(engine::files::ReadAll(copy), "second");
    std::string error;
    EXPECT_FALSE(engine::files::WriteUnflushedCopy(dir / "saves", "x", &error)) << "a folder is not replaced";
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(engine::files::IsDirectory(dir / "saves"));
    // Counting the folder's entries finds a leftover temporary whatever its name is: after two
    // writes and a failed one, only the copy may remain.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "saves")) {
        ++entries;
        EXPECT_EQ(entry.path().filename().string(), "game.sav.copy");
    }
    EXPECT_EQ(entries, 1);
}

TEST(Strings, Utf8ValidationTable) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The refused texts are cut-off sequences, an overlong form, an encoded surrogate, a value
    // beyond U+10FFFF and a continuation byte with no lead.
    for (const Case& c : std::vector<Case>{{"plain", true},
                                           {"\xe4\xb8\xad\xe6\x96\x87", true},
                                           {"\xf0\x9f\x98\x80", true},
                                           {"\xc3", false},
                                           {"\xc0\xaf", false},
                                           {"\xed\xa0\x80", false},
                                           {"\xe4\xb8", false},
                                           {"\xf5\x80\x80\x80", false},
                                           {"\x80", false}})
        EXPECT_EQ(engine::str::IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(WaitEvent, WaitAnyPrefersTheFirstAndWakesOnEither) {
    // The argument chooses manual reset: false makes an event that a successful wait clears, true
    // one that stays set until Reset.
    engine::WaitEvent stop(false), items(true);
    stop.Set();
    items.Set();
    // WaitAny gives the position of the event that ended the wait. With both set the first wins,
    // and only that one is consumed, so the next call returns 1.
    EXPECT_EQ(engine::WaitEvent::WaitAny(stop, items), 0);
    EXPECT_FALSE(stop.IsSet());  // auto-reset consumed
    EXPECT_EQ(engine::WaitEvent::WaitAny(stop, items), 1);
    EXPECT_TRUE(items.IsSet());  // manual-reset stays
    // Without this reset the still-set event could end the next wait with 1 before the thread has
    // set stop.
    items.Reset();
    std::thread t([&] { stop.Set(); });
    EXPECT_EQ(engine::WaitEvent::WaitAny(stop, items), 0);
    t.join();
}

TEST(BackgroundWork, CountsTicketsUntilTheWorkerEndsAndWakesTheWaiter) {
    const int before = engine::BackgroundWork::Pending();
    engine::WaitEvent go(true);
    auto ticket = std::make_shared<engine::BackgroundWork::Ticket>();
    // The lambda is mutable so that the worker can drop its own captured share. The work counts as
    // ended at that moment, not when the thread is joined.
    std::thread worker([&go, ticket]() mutable {
        go.Wait();
        ticket.reset();
    });
    ticket.reset();  // the worker holds the last share
    EXPECT_EQ(engine::BackgroundWork::Pending(), before + 1);
    go.Set();
    engine::BackgroundWork::WaitForEnd(std::chrono::seconds(30));  // returns on the end, not the time-out
    EXPECT_EQ(engine::BackgroundWork::Pending(), before);
    worker.join();
    engine::BackgroundWork::WaitForEnd(std::chrono::seconds(30));  // nothing pending: at once
}

TEST(BackgroundWork, WaitForAllReturnsOnlyOnceTheLastOfSeveralEnds) {
    const int before = engine::BackgroundWork::Pending();
    engine::WaitEvent go(true);
    auto a = std::make_shared<engine::BackgroundWork::Ticket>();
    auto b = std::make_shared<engine::BackgroundWork::Ticket>();
    // One read ends, then the other: a wait that woke on the first end would find one still pending.
    std::thread worker([&go, a, b]() mutable {
        go.Wait();
        a.reset();
        // The yields widen the gap between the two ends. Without them both tickets could be gone
        // before an early waiter looked, and its mistake would go unseen.
        for (int i = 0; i < 1000; ++i) std::this_thread::yield();
        b.reset();
    });
    // Only the worker's copies may keep the tickets alive. A share kept here would hold the count
    // up and let the wait run to its time-out.
    a.reset();
    b.reset();
    EXPECT_EQ(engine::BackgroundWork::Pending(), before + 2);
    go.Set();
    engine::BackgroundWork::WaitForAll(std::chrono::seconds(30));  // returns on the last end, not the time-out
    EXPECT_EQ(engine::BackgroundWork::Pending(), before);
    worker.join();
}

TEST(Ref, TestsFalseOnceTheObjectIsGone) {
    struct Thing : engine::Object {};
    auto thing = std::make_unique<Thing>();
    // The Ref does not own the object: the unique_ptr destroys it below, and the Ref then equals
    // nullptr instead of keeping the old address.
    engine::Ref<Thing> r(thing.get());
    EXPECT_TRUE(r);
    EXPECT_EQ(r.Get(), thing.get());
    thing.reset();
    EXPECT_FALSE(r);
    EXPECT_EQ(r, nullptr);
}
