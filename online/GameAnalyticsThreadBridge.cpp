#include "GameAnalyticsThreadBridge.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LogThread.h"
#include "platform/services/Analytics.h"

using engine::services::ErrorSeverity;

GameAnalyticsThreadBridge* GameAnalyticsThreadBridge::Instance() {
    // Lives until the process ends; the log writer may still hand it items while statics are torn down.
    static GameAnalyticsThreadBridge* instance = new GameAnalyticsThreadBridge();
    // The core's events outlive a core that is made again (and are cleared with it): listen to the current.
    for (auto* event : {&InstancesManager::OnLateUpdate, &InstancesManager::OnPostSave}) {
        event->Remove(instance, &GameAnalyticsThreadBridge::Flush);
        event->Add(instance, &GameAnalyticsThreadBridge::Flush);
    }
    return instance;
}

GameAnalyticsThreadBridge::GameAnalyticsThreadBridge() {
    LogThread::SetOffMainThreadSink(
        [this](const std::string& c, const std::string& s, engine::LogType t) { Log(c, s, t); });
}

void GameAnalyticsThreadBridge::Log(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    std::lock_guard lock(mutex_);
    items_.push_back({condition, stackTrace, type});
}

ErrorSeverity GameAnalyticsThreadBridge::Severity(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return ErrorSeverity::Error;
        case engine::LogType::Warning:
            return ErrorSeverity::Warning;
        case engine::LogType::Log:
            return ErrorSeverity::Info;
        case engine::LogType::Assert:
        case engine::LogType::Exception:
            break;
    }
    return ErrorSeverity::Debug;
}

void GameAnalyticsThreadBridge::Flush() {
    // The items are taken out under the lock and sent outside it, so that worker threads logging meanwhile
    // never wait for the service.
    std::vector<Item> items;
    {
        std::lock_guard lock(mutex_);
        items.swap(items_);
    }
    std::size_t sent = 0;
    try {
        for (; sent < items.size(); ++sent)
            engine::services::Analytics::NewErrorEvent(Severity(items[sent].type), items[sent].condition);
    } catch (...) {
        // What was not sent goes back before what came meanwhile, for the next flush.
        std::lock_guard lock(mutex_);
        items_.insert(items_.begin(), std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(sent)),
                      std::make_move_iterator(items.end()));
        throw;
    }
}

namespace {
const bool kGameAnalyticsThreadBridgeInstalled = [] {
    InstancesManager::hooks.installLogBridge = [] { GameAnalyticsThreadBridge::Instance(); };
    return true;
}();
}  // namespace
