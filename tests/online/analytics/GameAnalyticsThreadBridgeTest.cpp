/*
 * Checks that log items from worker threads are held back by the bridge and sent to analytics when
 * the late update is raised on the test's own thread. The sent list is static and shared, so the
 * test empties it before and after its work.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/startup/InstancesManager.h"
#include "online/GameAnalyticsThreadBridge.h"
#include "platform/services/Analytics.h"

using engine::LogType;
using engine::services::Analytics;
using engine::services::ErrorSeverity;

TEST(GameAnalyticsThreadBridge, WorkerItemsGoOutAtTheNextLateUpdateInOrderWithTheirSeverities) {
    auto* bridge = GameAnalyticsThreadBridge::Instance();
    Analytics::ClearSent();
    // Assert and Exception both go out as Debug, while Error, Warning and Log have severities of
    // their own.
    const std::vector<std::pair<LogType, ErrorSeverity>> table = {
        {LogType::Error, ErrorSeverity::Error},     {LogType::Assert, ErrorSeverity::Debug},
        {LogType::Warning, ErrorSeverity::Warning}, {LogType::Log, ErrorSeverity::Info},
        {LogType::Exception, ErrorSeverity::Debug},
    };
    // Three workers, one after another so that the order is known, log the table between them.
    std::size_t next = 0;
    for (int worker = 0; worker < 3; ++worker) {
        std::thread([&, worker] {
            // The workers log two, two and one items, five in all. Each is joined before the next
            // starts, so the shared index needs no lock.
            for (std::size_t n = 0; n < (worker == 2 ? 1u : 2u); ++n, ++next)
                bridge->Log("item " + std::to_string(next), "stack", table[next].first);
        }).join();
    }
    ASSERT_EQ(next, table.size());
    EXPECT_TRUE(Analytics::Sent().empty()) << "nothing goes out from the workers";

    InstancesManager::OnLateUpdate.Raise();
    const auto sent = Analytics::Sent();
    ASSERT_EQ(sent.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_TRUE(sent[i].isError);
        EXPECT_EQ(sent[i].service, engine::services::AnalyticsService::GameAnalytics);
        EXPECT_EQ(sent[i].name, "item " + std::to_string(i));
        EXPECT_EQ(sent[i].severity, table[i].second) << engine::LogTypeName(table[i].first);
    }
    // A second event after the flush must leave the count at 5, with no item sent twice.
    InstancesManager::OnPostSave.Raise();
    EXPECT_EQ(Analytics::Sent().size(), table.size()) << "the list was emptied";
    Analytics::ClearSent();
}
