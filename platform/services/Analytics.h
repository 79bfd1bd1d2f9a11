#pragma once
// Local stand-ins for the analytics services: design events, custom events with parameters and error
// events. They keep what was sent so that tests and the diagnostics can see it; nothing leaves the device.
// Parameters keep the order in which they were given, as the services receive them.
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/serial/OrderedMap.h"

namespace engine::services {

enum class ErrorSeverity { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };
// How the player came by a currency: earned in play, or bought.
enum class AccrualType { Earned = 0, Purchased = 1 };
enum class ProgressionStatus { Start = 0, Complete = 1, Fail = 2 };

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
    // Progression events only ("Progression"): strings "Status", "Progression01", "Progression02" and,
    // when given, floats["Score"].
    bool isProgression = false;
    // Attribution events only: the event type is the name.
    bool isAttribution = false;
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
    // A stage of a level: started, completed (with the score when there is one) or failed.
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, std::optional<int> score = std::nullopt);
    // An event of the install-attribution service.
    static void NewAttributionEvent(const std::string& type, std::vector<AnalyticsParameter> parameters);
    static const char* StatusName(ProgressionStatus status);
    static std::vector<AnalyticsEvent> Sent();
    static std::vector<std::string> SentNames();
    // The user's properties (key to text; a later value replaces an earlier one) and name.
    static void SetUserData(const std::string& key, const std::string& value);
    static void SetUserName(const std::string& name);
    static OrderedMap<std::string, std::string> UserData();
    static std::string UserName();
    // Forgets the events, the user's properties and name.
    static void ClearSent();

private:
    static std::mutex& Mutex();
    static std::vector<AnalyticsEvent>& Events();
    static OrderedMap<std::string, std::string>& User();
    static std::string& Name();
};

}  // namespace engine::services
