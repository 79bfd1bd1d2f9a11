/*
 * Answers time queries by forwarding to the current application's clock and frame time, with
 * fallbacks for when no application exists. Frame values all go through FT(), so setters and
 * getters see the same FrameTime. Dates are counted from year 1, and local dates are UTC dates
 * with the clock's offset already added, which Format relies on.
 */
#include "platform/engine/scenes/Time.h"
#include "platform/base/NoDestructor.h"

#include <chrono>
#include <ctime>

#include "platform/engine/scenes/Application.h"

namespace engine {

SystemClock::SystemClock()
    : startNs_(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                   .count()) {}

std::int64_t SystemClock::UtcNowMs() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochMs + std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

std::int64_t SystemClock::LocalOffsetMs() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

// Subtracts in integer nanoseconds before converting, so the double holds a small difference
// rather than a large absolute reading.
double SystemClock::RealtimeSeconds() const {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return static_cast<double>(ns - startNs_) / 1e9;
}

namespace {
// Returns a reference, so a setter changes the application's own state. Without an application the
// shared static keeps what was set between calls.
FrameTime& FT() {
    static NoDestructor<FrameTime> fallback;
    auto* app = Application::Current();
    return app ? app->frameTime() : *fallback;
}
}  // namespace

float Time::time() { return static_cast<float>(FT().time); }
float Time::deltaTime() { return FT().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(FT().unscaledTime); }
float Time::unscaledDeltaTime() { return FT().unscaledDeltaTime; }
float Time::timeScale() { return FT().timeScale; }
// A negative scale becomes 0, so game time can stand still but not be asked to run backwards.
void Time::SetTimeScale(float scale) { FT().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return FT().frameCount; }
float Time::realtimeSinceStartup() {
    auto* app = Application::Current();
    return app ? static_cast<float>(app->clock().RealtimeSeconds()) : 0.f;
}
float Time::fixedDeltaTime() { return FT().fixedDeltaTime; }
float Time::fixedTime() { return float(FT().fixedTime); }
void Time::SetFixedDeltaTime(float step) { FT().fixedDeltaTime = step; }
int Time::targetFrameRate() { return FT().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { FT().targetFrameRate = fps; }

std::int64_t DateTime::UtcNowMs() {
    auto* app = Application::Current();
    if (app) return app->clock().UtcNowMs();
    static SystemClock sys;
    return sys.UtcNowMs();
}

std::int64_t DateTime::NowMs() {
    auto* app = Application::Current();
    if (app) return app->clock().UtcNowMs() + app->clock().LocalOffsetMs();
    static SystemClock sys;
    return sys.UtcNowMs() + sys.LocalOffsetMs();
}

std::string DateTime::Format(std::int64_t ms) {
    std::int64_t unixMs = ms - kUnixEpochMs;
    // Rounds towards minus infinity, since plain division would round times before 1970 up. For -1
    // ms, (-1 - 999) / 1000 gives -1, the last second of 1969; -1000 also gives -1, and -1001
    // gives -2.
    std::time_t secs = static_cast<std::time_t>(unixMs >= 0 ? unixMs / 1000 : (unixMs - 999) / 1000);
    std::tm tm{};
    // The value is local time already; localtime_r here would add the offset a second time.
    if (!gmtime_r(&secs, &tm)) return {};
    char buf[32];
    if (std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm) == 0) return {};
    return buf;
}

}  // namespace engine
