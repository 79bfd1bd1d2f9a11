/*
 * Drives a CommandsQueue, which runs one command at a time and starts the next from inside
 * Complete. Commands record their start in a shared event list, so the tests can compare the exact
 * order, including nested starts. A command counts as running until Complete is called, whether by
 * the test later or by the command itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/scripts/CommandsQueue.h"
#include "support/TestSupport.h"

namespace {

struct CommandsQueueTest : ::testing::Test {
    CommandsQueue queue;
    std::vector<std::string> events;
    // A command that records its start and waits for the test to complete it.
    CommandsQueue::Action Later(const std::string& name) {
        // Captures the fixture, whose queue and event list outlive the stored command.
        return [this, name] { events.push_back("start " + name); };
    }
    // A command that completes while it is being started.
    CommandsQueue::Action AtOnce(const std::string& name) {
        return [this, name] {
            events.push_back("start " + name);
            // Complete is called in the middle of the command, so the queue must cope with its
            // head being removed while that head is still executing.
            queue.Complete();
            events.push_back("end " + name);
        };
    }
};

TEST_F(CommandsQueueTest, CommandsStartOneAfterAnotherEachInsideThePreviousComplete) {
    queue.Process(Later("a"));
    queue.Process(Later("b"));
    queue.Process(Later("c"));
    EXPECT_EQ(events, (std::vector<std::string>{"start a"}));
    // The running command is counted along with the two that wait.
    EXPECT_EQ(queue.Count(), 3u);
    queue.Complete();
    EXPECT_EQ(events.back(), "start b");
    queue.Complete();
    EXPECT_EQ(events.back(), "start c");
    queue.Complete();
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(queue.IsBusy());
}

TEST_F(CommandsQueueTest, SynchronousCompletionEmptiesTheQueueBeforeProcessReturns) {
    queue.Process(AtOnce("a"));
    EXPECT_EQ(events, (std::vector<std::string>{"start a", "end a"}));
    EXPECT_EQ(queue.Count(), 0u);
    queue.Process(AtOnce("b"));  // idle again: starts at once
    EXPECT_EQ(events.back(), "end b");
}

TEST_F(CommandsQueueTest, CommandProcessedWhileAnotherRunsWaitsAndStartsNested) {
    queue.Process([this] {
        events.push_back("start a");
        queue.Process(AtOnce("b"));  // queued behind the running command
        events.push_back("queued b");
        queue.Complete();
        events.push_back("end a");
    });
    // Command b starts inside a's call to Complete, so its two events come before "end a".
    EXPECT_EQ(events, (std::vector<std::string>{"start a", "queued b", "start b", "end b", "end a"}));
    EXPECT_FALSE(queue.IsBusy());
}

TEST_F(CommandsQueueTest, EmptyEntryIsNeverRunAndBlocksUntilCompleted) {
    // An empty function occupies the head like a running command, so "a" waits for one Complete.
    queue.Process(nullptr);
    queue.Process(Later("a"));
    EXPECT_TRUE(events.empty());
    queue.Complete();
    EXPECT_EQ(events, (std::vector<std::string>{"start a"}));
}

TEST_F(CommandsQueueTest, CompleteOnAnEmptyQueueIsLoggedAndIgnored) {
    qmtest::LogCapture log;
    queue.Complete();
    EXPECT_TRUE(log.Contains("CommandsQueue::Complete: no command is running"));
    queue.Process(Later("a"));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(CommandsQueueTest, ThrowingCommandReachesTheCallerAndStaysAtTheHead) {
    int runs = 0;
    queue.Process(Later("a"));
    queue.Process([&] {
        ++runs;
        throw std::runtime_error("request failed");
    });
    // Completing "a" starts the throwing command, so its exception comes out of Complete. By then
    // "a" is gone and the thrower is the single entry left.
    EXPECT_THROW(queue.Complete(), std::runtime_error);
    EXPECT_EQ(queue.Count(), 1u);
    // Run starts the head again, which allows a retry. Only Complete removes it.
    EXPECT_THROW(queue.Run(), std::runtime_error);
    EXPECT_EQ(runs, 2);
    queue.Complete();
    EXPECT_FALSE(queue.IsBusy());
}

}  // namespace
