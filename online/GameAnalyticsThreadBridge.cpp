#include "GameAnalyticsThreadBridge.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LogThread.h"
#include "platform/services/Analytics.h"

using engine::services::ErrorSeverity;

GameAnalyticsThreadBridge* GameAnalyticsThreadBridge::Instance() {
    // Lives until the process ends; the log writer may still hand it items while statics are torn down.
    static GameAnalyticsThreadBridge* instance = new GameAnalyticsThreadBridge();
    return instance;
}

GameAnalyticsThreadBridge::GameAnalyticsThreadBridge() {
    InstancesManager::OnLateUpdate.Add(this, &GameAnalyticsThreadBridge::Flush);
    InstancesManager::OnPostSave.Add(this, &GameAnalyticsThreadBridge::Flush);
    LogThread::SetOffMainThreadSink([this](const std::string& c, const std::string& s, engine::LogType t) { Log(c, s, t); });
}

void GameAnalyticsThreadBridge::Log(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    std::lock_guard lock(mutex_);
    items_.push_back({condition, stackTrace, type});
}

void GameAnalyticsThreadBridge::Flush() {
    std::vector<Item> items;
    {
        std::lock_guard lock(mutex_);
        items.swap(items_);
    }
    for (auto& item : items) {
        ErrorSeverity severity = ErrorSeverity::Info;
        switch (item.type) {
            case engine::LogType::Error:
            case engine::LogType::Exception: severity = ErrorSeverity::Error; break;
            case engine::LogType::Assert: severity = ErrorSeverity::Critical; break;
            case engine::LogType::Warning: severity = ErrorSeverity::Warning; break;
            case engine::LogType::Log: severity = ErrorSeverity::Info; break;
        }
        engine::services::Analytics::NewErrorEvent(severity, item.condition);
    }
}

namespace {
const bool kInstalled = [] {
    InstancesManager::hooks.installLogBridge = [] { GameAnalyticsThreadBridge::Instance(); };
    return true;
}();
}  // namespace
