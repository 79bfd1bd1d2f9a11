/*
 * Records analytics events and user details in process-wide storage, all guarded by one mutex. The
 * event methods fill in a local AnalyticsEvent, without the lock, and hand it to Push, which
 * appends it to the shared list. While recording is held, Push and the user setters drop what they
 * are given. Readers get copies taken under the lock, and ClearSent empties the store.
 */
#include "Analytics.h"
#include "platform/base/NoDestructor.h"

#include "platform/base/Log.h"

namespace engine::services {
namespace {
// Guarded by Mutex(). Set by Initialize and cleared by ClearSent; Push does not look at it, so
// events are recorded before Initialize too.
bool g_initialized = false;
// Guarded by Mutex(). ClearSent leaves it as it is, so a hold lasts until Hold(false).
bool g_held = false;

// Numbers go to the floats, texts to the strings; the parameter list keeps both in the order given.
AnalyticsEvent Custom(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    // When a key comes twice, the maps keep the last value while the parameter list keeps both
    // entries. A number is narrowed to float in the map but stays a double in the list.
    AnalyticsEvent e;
    e.name = name;
    for (const auto& p : parameters) {
        if (const auto* d = std::get_if<double>(&p.value))
            e.floats.insert_or_assign(p.key, static_cast<float>(*d));
        else
            e.strings.insert_or_assign(p.key, std::get<std::string>(p.value));
    }
    // Moved only after the loop, which still reads from it.
    e.parameters = std::move(parameters);
    return e;
}
}  // namespace

std::mutex& Analytics::Mutex() {
    static NoDestructor<std::mutex> m;
    return *m;
}
// Gives out the shared list itself, as the accessors below do with their values, so the caller
// must hold Mutex() while using the reference. The mutex is not recursive: calling Push or another
// locking method with it held would deadlock.
std::vector<AnalyticsEvent>& Analytics::Events() {
    static NoDestructor<std::vector<AnalyticsEvent>> e;
    return *e;
}

OrderedMap<std::string, std::string>& Analytics::User() {
    static NoDestructor<OrderedMap<std::string, std::string>> u;
    return *u;
}
std::string& Analytics::Name() {
    static NoDestructor<std::string> n;
    return *n;
}
std::string& Analytics::Email() {
    static NoDestructor<std::string> m;
    return *m;
}

void Analytics::Push(AnalyticsEvent e) {
    std::lock_guard lock(Mutex());
    if (!g_held) Events().push_back(std::move(e));
}

// Events recorded before the hold stay in the list. Those pushed during it are not queued, so
// releasing the hold brings none of them back.
void Analytics::Hold(bool held) {
    std::lock_guard lock(Mutex());
    g_held = held;
}

bool Analytics::Held() {
    std::lock_guard lock(Mutex());
    return g_held;
}

void Analytics::SetUserData(const std::string& key, const std::string& value) {
    std::lock_guard lock(Mutex());
    // A key set again takes the new value.
    if (!g_held) User()[key] = value;
}

void Analytics::SetUserName(const std::string& name) {
    std::lock_guard lock(Mutex());
    if (!g_held) Name() = name;
}

void Analytics::SetUserEmail(const std::string& email) {
    std::lock_guard lock(Mutex());
    if (!g_held) Email() = email;
}

std::string Analytics::UserEmail() {
    std::lock_guard lock(Mutex());
    // The copy is made before the lock is released, so a later change cannot touch what the caller
    // holds.
    return Email();
}

OrderedMap<std::string, std::string> Analytics::UserData() {
    std::lock_guard lock(Mutex());
    return User();
}

std::string Analytics::UserName() {
    std::lock_guard lock(Mutex());
    return Name();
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

// The parameter list gets the floats first and then the strings, each in their map's order. Both
// loops must run before the maps are moved into the event.
void Analytics::NewDesignEvent(const std::string& name, OrderedMap<std::string, float> floats,
                               OrderedMap<std::string, std::string> strings) {
    AnalyticsEvent e;
    e.name = name;
    for (const auto& [k, v] : floats) e.parameters.push_back({k, static_cast<double>(v)});
    for (const auto& [k, v] : strings) e.parameters.push_back({k, v});
    e.floats = std::move(floats);
    e.strings = std::move(strings);
    Push(std::move(e));
}

void Analytics::NewGameAnalyticsDesignEvent(const std::string& name) {
    AnalyticsEvent e;
    // NewDesignEvent leaves the service at its default; this one names it and carries no
    // parameters.
    e.service = AnalyticsService::GameAnalytics;
    e.name = name;
    Push(std::move(e));
}

void Analytics::NewCurrencyAccrual(float amount, const std::string& currency, AccrualType type) {
    AnalyticsEvent e;
    e.name = "CurrencyAccrual";
    e.isAccrual = true;
    e.accrual = type;
    e.floats["amount"] = amount;
    e.strings["currency"] = currency;
    // The list also carries the accrual type, as the number of its enum value; the two maps do
    // not, and there it is found only in e.accrual.
    e.parameters = {{"amount", static_cast<double>(amount)},
                    {"currency", currency},
                    {"type", static_cast<double>(static_cast<int>(type))}};
    Push(std::move(e));
}

const char* Analytics::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        // Leaves the switch for the shared return, which also serves a number outside the enum.
        case ProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

void Analytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, std::optional<int> score) {
    AnalyticsEvent e;
    e.service = AnalyticsService::GameAnalytics;
    e.name = "Progression";
    e.isProgression = true;
    e.strings["Status"] = StatusName(status);
    e.strings["Progression01"] = progression01;
    e.strings["Progression02"] = progression02;
    e.parameters = {{"Status", std::string(StatusName(status))},
                    {"Progression01", progression01},
                    {"Progression02", progression02}};
    // Without a score there is no "Score" entry in the map or the list, so a missing score can be
    // told from a score of 0.
    if (score) {
        e.floats["Score"] = static_cast<float>(*score);
        e.parameters.push_back({"Score", static_cast<double>(*score)});
    }
    Push(std::move(e));
}

namespace {
// Shared by the start and end events. The name becomes the first parameter, followed by the earned
// amounts, which are listed before the map is moved away.
AnalyticsEvent Progression(const char* event, const std::string& name, OrderedMap<std::string, float> earned) {
    AnalyticsEvent e;
    e.name = event;
    e.strings["Name"] = name;
    e.parameters.push_back({"Name", name});
    for (const auto& [k, v] : earned) e.parameters.push_back({k, static_cast<double>(v)});
    e.floats = std::move(earned);
    return e;
}
}  // namespace

void Analytics::StartProgression(const std::string& name, OrderedMap<std::string, float> earned) {
    Push(Progression("ProgressionStart", name, std::move(earned)));
}

void Analytics::EndProgression(const std::string& name, bool successful, OrderedMap<std::string, float> earned) {
    AnalyticsEvent e = Progression("ProgressionEnd", name, std::move(earned));
    // Set only for the end event; StartProgression leaves the field at its default.
    e.successful = successful;
    Push(std::move(e));
}

void Analytics::TutorialStep(int step) {
    AnalyticsEvent e;
    e.name = "Tutorial";
    // A float holds whole numbers exactly only up to 16777216, so step 16777217 is rounded here,
    // while the double in the list keeps it.
    e.floats["Step"] = static_cast<float>(step);
    e.parameters.push_back({"Step", static_cast<double>(step)});
    Push(std::move(e));
}

void Analytics::NewAttributionEvent(const std::string& type, std::vector<AnalyticsParameter> parameters) {
    AnalyticsEvent e = Custom(type, std::move(parameters));
    // Custom leaves the service at its default, so it is set here, before the event is pushed.
    e.service = AnalyticsService::Attribution;
    e.isAttribution = true;
    Push(std::move(e));
}

void Analytics::NewCustomEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    Push(Custom(name, std::move(parameters)));
}

void Analytics::NewErrorEvent(ErrorSeverity severity, const std::string& message) {
    AnalyticsEvent e;
    e.service = AnalyticsService::GameAnalytics;
    // The message takes the place of the name, which is why SentNames leaves out events marked
    // isError.
    e.name = message;
    e.severity = severity;
    e.isError = true;
    Push(std::move(e));
}

std::vector<AnalyticsEvent> Analytics::Sent() {
    std::lock_guard lock(Mutex());
    return Events();
}

// Names come in the order of recording, and a name sent twice is listed twice.
std::vector<std::string> Analytics::SentNames() {
    std::lock_guard lock(Mutex());
    std::vector<std::string> out;
    for (auto& e : Events())
        if (!e.isError) out.push_back(e.name);
    return out;
}

// Clears everything under a single lock, so an event pushed by another thread falls wholly before
// or after it.
void Analytics::ClearSent() {
    std::lock_guard lock(Mutex());
    Events().clear();
    User().clear();
    Name().clear();
    Email().clear();
    g_initialized = false;
}

}  // namespace engine::services
