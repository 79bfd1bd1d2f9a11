#pragma once
// Local stand-ins for the analytics services: the custom-event service (design and custom events, currency
// accruals, progressions started and ended, tutorial steps, the user's card) and the game-analytics service
// (progression steps and error events), plus the install-attribution service. They keep what was sent and
// to which service so that tests and the diagnostics can see it; nothing leaves the device. Parameters keep
// the order in which they were given, as the services receive them.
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
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
// Which outside service an event went to.
enum class AnalyticsService { DevToDev, GameAnalytics, Attribution };

// One parameter of a custom event: a number or a text.
struct AnalyticsParameter {
    std::string key;
    std::variant<double, std::string> value;
};

struct AnalyticsEvent {
    AnalyticsService service = AnalyticsService::DevToDev;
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
    // Game-analytics progression steps only ("Progression"): strings "Status", "Progression01",
    // "Progression02" and, when given, floats["Score"].
    bool isProgression = false;
    // Custom-event progressions ("ProgressionStart", "ProgressionEnd"): strings["Name"], the earned values
    // in floats; an end also says whether it was completed successfully.
    std::optional<bool> successful;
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
    // A design event of the game-analytics service, by its ":"-joined name.
    static void NewGameAnalyticsDesignEvent(const std::string& name);
    static void NewErrorEvent(ErrorSeverity severity, const std::string& message);
    // A currency the player received: kept as the event "CurrencyAccrual".
    static void NewCurrencyAccrual(float amount, const std::string& currency, AccrualType type);
    // A stage of a level: started, completed (with the score when there is one) or failed.
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, std::optional<int> score = std::nullopt);
    // The custom-event service's progressions, by name ("Quests:Q1"), with the values earned ({"Score": 120}).
    static void StartProgression(const std::string& name, OrderedMap<std::string, float> earned);
    static void EndProgression(const std::string& name, bool successful, OrderedMap<std::string, float> earned);
    // A tutorial step of the custom-event service: kept as the event "Tutorial" with floats["Step"]; -1 marks
    // the start of the tutorial, -2 its end.
    static void TutorialStep(int step);
    static constexpr int TutorialStart = -1, TutorialFinish = -2;
    // An event of the install-attribution service.
    static void NewAttributionEvent(const std::string& type, std::vector<AnalyticsParameter> parameters);
    static const char* StatusName(ProgressionStatus status);
    static std::vector<AnalyticsEvent> Sent();
    static std::vector<std::string> SentNames();
    // The user's properties (key to text; a later value replaces an earlier one) and name.
    static void SetUserData(const std::string& key, const std::string& value);
    static void SetUserName(const std::string& name);
    static void SetUserEmail(const std::string& email);
    static OrderedMap<std::string, std::string> UserData();
    static std::string UserName();
    static std::string UserEmail();
    // Forgets the events, the user's properties, name and e-mail.
    static void ClearSent();
    // While held (the player has not consented yet) nothing is kept or sent: events and user properties are
    // dropped. Not held by default.
    static void Hold(bool held);
    static bool Held();

private:
    static std::mutex& Mutex();
    static std::vector<AnalyticsEvent>& Events();
    static OrderedMap<std::string, std::string>& User();
    static std::string& Name();
    static std::string& Email();
    static void Push(AnalyticsEvent e);
};

}  // namespace engine::services
