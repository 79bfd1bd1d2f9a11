#pragma once
// Local stand-ins for the analytics services: design events, custom events with parameters and error
// events. They keep what was sent so that tests and the diagnostics can see it; nothing leaves the device.
// Parameters keep the order in which they were given, as the services receive them.
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/serial/OrderedMap.h"

namespace engine::services {

enum class ErrorSeverity { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };
// How the player came by a currency: earned in play, or bought.
enum class AccrualType { Earned = 0, Purchased = 1 };

// One parameter of a custom event: a number or a text.
struct AnalyticsParameter {
    std::string key;
    std::variant<double, std::string> value;
};

struct AnalyticsEvent {
    std::string name;
    OrderedMap<std::string, float> floats;
    OrderedMap<std::string, std::string> strings;
    // Every parameter in the order sent (numbers and texts mixed).
    std::vector<AnalyticsParameter> parameters;
    ErrorSeverity severity = ErrorSeverity::Undefined;  // error events only
    bool isError = false;
    // Currency accruals only: the amount is floats["amount"], the currency strings["currency"].
    bool isAccrual = false;
    AccrualType accrual = AccrualType::Earned;
};

class Analytics {
public:
    static void Initialize(const std::string& serviceName);
    static bool IsInitialized();
    static void NewDesignEvent(const std::string& name);
    // The numbers come before the texts.
    static void NewDesignEvent(const std::string& name, OrderedMap<std::string, float> floats,
                               OrderedMap<std::string, std::string> strings);
    static void NewCustomEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);
    static void NewErrorEvent(ErrorSeverity severity, const std::string& message);
    // A currency the player received: kept as the event "CurrencyAccrual".
    static void NewCurrencyAccrual(float amount, const std::string& currency, AccrualType type);
    static std::vector<AnalyticsEvent> Sent();
    static std::vector<std::string> SentNames();
    static void ClearSent();

private:
    static std::mutex& Mutex();
    static std::vector<AnalyticsEvent>& Events();
};

}  // namespace engine::services
