#pragma once
// Clocks and frame time. Game code reads dates from the application's clock, never from the system directly,
// so that tests can step time.
#include <cstdint>
#include <string>

namespace engine {

// Milliseconds between 0001-01-01 and 1970-01-01.
inline constexpr std::int64_t kUnixEpochMs = 62135596800000LL;

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the start of year 1, UTC.
    virtual std::int64_t UtcNowMs() const = 0;
    // Offset of local time from UTC in milliseconds.
    virtual std::int64_t LocalOffsetMs() const = 0;
    // Monotonic seconds since the clock was made.
    virtual double RealtimeSeconds() const = 0;
    // Moves a stepped clock; the system clock ignores it.
    virtual void Advance(double seconds) {}
};

class SystemClock : public Clock {
public:
    SystemClock();
    std::int64_t UtcNowMs() const override;
    std::int64_t LocalOffsetMs() const override;
    double RealtimeSeconds() const override;

private:
    std::int64_t startNs_;
};

// A clock that moves only when stepped: the application's Step advances it with game frames.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t utcMs = kUnixEpochMs + 1798761600000LL /* 2027-01-01 */,
                         std::int64_t offsetMs = 0)
        : utcMs_(utcMs), offsetMs_(offsetMs) {}
    std::int64_t UtcNowMs() const override { return utcMs_ + static_cast<std::int64_t>(extraMs_); }
    std::int64_t LocalOffsetMs() const override { return offsetMs_; }
    double RealtimeSeconds() const override { return real_; }
    void Advance(double seconds) override {
        real_ += seconds;
        extraMs_ += seconds * 1000.0;
    }
    void SetUtcNowMs(std::int64_t ms) {
        utcMs_ = ms;
        extraMs_ = 0;
    }
    void SetLocalOffsetMs(std::int64_t ms) { offsetMs_ = ms; }

private:
    std::int64_t utcMs_;
    std::int64_t offsetMs_;
    double extraMs_ = 0;
    double real_ = 0;
};

// Frame time of the running application (the engine's static time facts).
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    // Game time the fixed steps have reached; inside a FixedUpdate, that step's time.
    static float fixedTime();
    static void SetFixedDeltaTime(float step);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

// Dates as milliseconds since year 1, read from the application's clock.
class DateTime {
public:
    static std::int64_t NowMs();     // local
    static std::int64_t UtcNowMs();  // UTC
    // "dd.MM.yyyy HH:mm:ss" of a local time value.
    static std::string Format(std::int64_t ms);
};

}  // namespace engine
