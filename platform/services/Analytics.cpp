#include "Analytics.h"
#include "platform/base/NoDestructor.h"

#include "platform/base/Log.h"

namespace engine::services {
namespace {
bool g_initialized = false;
}

std::mutex& Analytics::Mutex() {
    static NoDestructor<std::mutex> m;
    return *m;
}
std::vector<AnalyticsEvent>& Analytics::Events() {
    static NoDestructor<std::vector<AnalyticsEvent>> e;
    return *e;
}

void Analytics::Initialize(const std::string& serviceName) {
    std::lock_guard lock(Mutex());
    g_initialized = true;
}

bool Analytics::IsInitialized() {
    std::lock_guard lock(Mutex());
    return g_initialized;
}

void Analytics::NewDesignEvent(const std::string& name) { NewDesignEvent(name, {}, {}); }

void Analytics::NewDesignEvent(const std::string& name, std::map<std::string, float> floats,
                               std::map<std::string, std::string> strings) {
    std::lock_guard lock(Mutex());
    Events().push_back({name, std::move(floats), std::move(strings)});
}

void Analytics::NewErrorEvent(ErrorSeverity severity, const std::string& message) {
    std::lock_guard lock(Mutex());
    AnalyticsEvent e;
    e.name = message;
    e.severity = severity;
    e.isError = true;
    Events().push_back(std::move(e));
}

std::vector<AnalyticsEvent> Analytics::Sent() {
    std::lock_guard lock(Mutex());
    return Events();
}

std::vector<std::string> Analytics::SentNames() {
    std::lock_guard lock(Mutex());
    std::vector<std::string> out;
    for (auto& e : Events())
        if (!e.isError) out.push_back(e.name);
    return out;
}

void Analytics::ClearSent() {
    std::lock_guard lock(Mutex());
    Events().clear();
    g_initialized = false;
}

}  // namespace engine::services
