/*
 * Sends each message to stderr, if echo is on for its type, and then to the registered listeners.
 * The listeners and echo switches sit in one registry behind a mutex, which is held only while
 * they are read or changed.
 */
#include "Log.h"
#include "platform/base/NoDestructor.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextId = 1;
    bool echoWarnings = true;
    bool echoVerbose = false;
};
// Never destroyed, so code that logs during static destruction still finds a working registry.
Registry& Reg() {
    static NoDestructor<Registry> r;
    return *r;
}
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    std::vector<Listener> snapshot;
    bool echo = false;
    {
        auto& r = Reg();
        std::lock_guard lock(r.mutex);
        snapshot.reserve(r.listeners.size());
        // Listeners are copied so they can run without the lock; a listener may then log, add or
        // remove without deadlock. One removed after this copy can still be called once more.
        for (auto& [id, l] : r.listeners) snapshot.push_back(l);
        echo = type == LogType::Log ? r.echoVerbose : r.echoWarnings;
    }
    const std::string condition(message);
    const std::string trace(stackTrace);
    if (echo) {
        // Further lines of a message are indented, so none stands alone without its type.
        std::string text = condition;
        // The search resumes after each line break, so a\nb gains four blanks before b. Listeners
        // get the text without them.
        for (auto pos = text.find('\n'); pos != std::string::npos; pos = text.find('\n', pos + 1))
            text.insert(pos + 1, "    ");
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    }
    for (auto& l : snapshot) l(condition, trace, type);
}

int Debug::AddListener(Listener listener) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    // Ids count up from 1 and are not handed out again after a removal.
    const int id = r.nextId++;
    r.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    // An id that is not registered changes nothing.
    std::erase_if(r.listeners, [id](auto& e) { return e.first == id; });
}

void Debug::SetConsoleEcho(bool warnings, bool verbose) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    r.echoWarnings = warnings;
    r.echoVerbose = verbose;
}

}  // namespace engine
