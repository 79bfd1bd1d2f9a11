#pragma once
// Collects log items from any thread and reports them as analytics error events from the main thread.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/services/Analytics.h"

class GameAnalyticsThreadBridge {
public:
    // Created on first use; creating it hooks its flush to the core object's late update and post-save events
    // and makes the log writer hand it the items of other threads.
    static GameAnalyticsThreadBridge* Instance();
    // Callable from any thread.
    void Log(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    // Sends the collected items in order as error events; main thread only. When sending fails the error
    // passes on and the unsent items stay for the next flush.
    void Flush();
    // error 4, warning 3, log 2; assert, exception and the rest 1.
    static engine::services::ErrorSeverity Severity(engine::LogType type);

private:
    GameAnalyticsThreadBridge();
    struct Item {
        std::string condition, stackTrace;
        engine::LogType type;
    };
    std::mutex mutex_;
    std::vector<Item> items_;
};
