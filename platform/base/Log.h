#pragma once
// The engine's log: messages with a type, echoed to listeners that may live on any thread.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Debug {
public:
    using Listener = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Listeners run on the thread that logged; the returned id removes them again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Copy of every message to stderr (Warning and worse by default; Log too when verbose).
    static void SetConsoleEcho(bool warnings, bool verbose = false);
};

}  // namespace engine
