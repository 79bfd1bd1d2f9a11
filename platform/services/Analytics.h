#pragma once
// Local stand-ins for the analytics services: design events, custom events with parameters and error
// events. They keep what was sent so that tests and the diagnostics can see it; nothing leaves the device.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine::services {

enum class ErrorSeverity { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    ErrorSeverity severity = ErrorSeverity::Undefined;  // error events only
    bool isError = false;
};

class Analytics {
public:
    static void Initialize(const std::string& serviceName);
    static bool IsInitialized();
    static void NewDesignEvent(const std::string& name);
    static void NewDesignEvent(const std::string& name, std::map<std::string, float> floats,
                               std::map<std::string, std::string> strings);
    static void NewErrorEvent(ErrorSeverity severity, const std::string& message);
    static std::vector<AnalyticsEvent> Sent();
    static std::vector<std::string> SentNames();
    static void ClearSent();

private:
    static std::mutex& Mutex();
    static std::vector<AnalyticsEvent>& Events();
};

}  // namespace engine::services
