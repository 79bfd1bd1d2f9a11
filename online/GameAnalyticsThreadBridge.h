#pragma once
// Collects log items from any thread and reports them as analytics error events from the main thread.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Log.h"

class GameAnalyticsThreadBridge {
public:
    // Created on first use; creating it hooks its flush to the core object's late update and post-save events
    // and makes the log writer hand it the items of other threads.
    static GameAnalyticsThreadBridge* Instance();
    // Callable from any thread.
    void Log(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    // Sends the collected items; main thread only.
    void Flush();

private:
    GameAnalyticsThreadBridge();
    struct Item {
        std::string condition, stackTrace;
        engine::LogType type;
    };
    std::mutex mutex_;
    std::vector<Item> items_;
};
