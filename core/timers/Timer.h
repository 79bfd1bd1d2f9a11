#pragma once
// A named countdown in milliseconds with tick and finish events, advanced once per frame by the registry
// (BaseGameController) from one sample of the clock. Game times are milliseconds since the start of year 1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/serial/Serial.h"

class TimerLinkData;

// What a timer needs of a model linked to it (the data-node base implements it). The token lets a timer
// tell a model that is gone from a live one.
class ITimerLinked {
public:
    virtual ~ITimerLinked() = default;
    virtual void RemoveLinkedTimer(const std::string& timerName) = 0;
    const std::shared_ptr<int>& TimerLinkToken() const { return token_; }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

class Timer : public std::enable_shared_from_this<Timer> {
public:
    engine::Event<Timer*> OnTimerFinished;
    engine::Event<Timer*> OnTick;

    // ---- the frame's clock sample, shared by all timers (-1 before the first sample)
    static void OnTimersUpdate();
    static std::int64_t CurSystemTime() { return curSystemTime; }
    static std::int64_t CurSystemTimeUTC() { return curSystemTimeUTC; }
    static double CurSystemTimeSec() { return curSystemTimeSec; }
    static std::int64_t CurSystemTicks() { return curSystemTicks; }
    // Read the clock now instead of the frame's sample.
    static std::int64_t RealCurSystemTime();
    static double RealCurSystemTimeSec();

    Timer();
    Timer(std::string timerName, std::int64_t durationMs);
    Timer(std::string timerName, std::int64_t durationMs, std::int64_t offsetMs);
    Timer(std::string timerName, float durationSec);
    Timer(std::string timerName, float durationSec, float offsetSec);
    Timer(const Timer& src, float durationSec);
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    bool Started() const { return started; }
    void SetStarted(bool v) { started = v; }
    bool Paused() const { return paused; }
    void SetPaused(bool v) { paused = v; }
    bool DontSave() const { return dontSave; }
    void SetDontSave(bool v) { dontSave = v; }
    bool IsDestroyed() const { return destroyed; }

    std::int64_t DurationMs() const { return durationTime; }
    // Longer keeps the fraction left; shorter applies while the time already run fits, else nothing changes.
    void SetDurationMs(std::int64_t value);
    // More time on a running timer: both the time left and the length grow, so the time run stays.
    void Extend(std::int64_t ms) {
        remainingTime += ms;
        durationTime += ms;
    }
    // Less time on a running timer: the time left shrinks (not below 0) and the length stays, so the time
    // run grows by the same amount.
    void Shorten(std::int64_t ms) { remainingTime = remainingTime > ms ? remainingTime - ms : 0; }
    float DurationSec() const { return static_cast<float>(durationTime) / 1000.f; }
    void SetDurationSec(float seconds) { SetDurationMs(static_cast<std::int64_t>(seconds * 1000.f)); }
    std::int64_t RemainingTimeMs() const { return remainingTime; }
    float RemainingTimeSec() const { return static_cast<float>(remainingTime) / 1000.f; }
    std::int64_t CurTimeMs() const { return durationTime - remainingTime; }
    float CurTimeSec() const {
        return static_cast<float>(durationTime) / 1000.f - static_cast<float>(remainingTime) / 1000.f;
    }
    // The fraction still to run: 1 at the start, 0 at the end.
    float Progress() const;
    float InvProgress() const { return 1.f - Progress(); }
    std::int64_t TickInterval() const { return tickInterval; }
    void SetTickInterval(std::int64_t v) { tickInterval = v; }
    bool IsFinished() const { return started && remainingTime <= 0; }

    // Registers the timer; null when another timer holds the name (refused) or when it runs out at once
    // (its finish event is raised).
    std::shared_ptr<TimerLinkData> Start();
    void Stop(bool fireCompleteEvent);
    void Pause();
    void UnPause();
    // True when the timer has run out; called by the registry once per frame.
    bool Advance();
    void LinkWithModel(ITimerLinked* model);
    void RaiseOnTick();
    void RaiseOnFinished();
    void Dispose();

    static std::string GetTimeString(std::int64_t timeMs, bool hours, bool minutes);
    std::string GetRemainingTimeString(bool hours, bool minutes) const {
        return GetTimeString(remainingTime, hours, minutes);
    }
    std::string GetCurTimeString(bool hours) const { return GetTimeString(CurTimeMs(), hours, true); }
    // Formats the span as a time of day with a pattern of "HH", "H", "mm", "m", "ss", "s" and literal text.
    static std::string GetTimeStringUseFormat(float seconds, const std::string& format);
    std::string GetRemainingTimeStringUseFormat(const std::string& format) const {
        return GetTimeStringUseFormat(RemainingTimeSec(), format);
    }
    std::string GetCurTimeStringUseFormat(const std::string& format) const {
        return GetTimeStringUseFormat(CurTimeSec(), format);
    }

    // The longest span a timer may run or have left: ten years of milliseconds. A saved time beyond it is
    // damage, never a game's.
    static constexpr std::int64_t LongestSpanMs = 10LL * 366 * 24 * 3600 * 1000;
    // Brings a loaded timer's times back into their range, without events: its length and time left within
    // LongestSpanMs (a time left past it becomes the length; one far below zero ends the timer at its next
    // frame), its last advance neither before the clock's start nor past `nowMs` (game time) by more than
    // LongestSpanMs (it then runs on from its next frame). A line per time brought back goes to `said`.
    void ClampToRange(std::int64_t nowMs, std::vector<std::string>& said);

    static void Describe(engine::Schema<Timer>& s);

    std::size_t LinkedModelCount() const { return linkedModels->size(); }

private:
    friend class BaseGameController;
    static inline std::int64_t curSystemTicks = -1;
    static inline std::int64_t curSystemTime = -1;
    static inline std::int64_t curSystemTimeUTC = -1;
    static inline double curSystemTimeSec = -1;

    std::string name;
    bool started = false;
    bool paused = false;
    std::int64_t durationTime = 0;
    std::int64_t remainingTime = 0;
    std::int64_t tickInterval = 1000;
    bool dontSave = false;
    bool destroyed = false;
    std::int64_t prevTime = 0;
    std::int64_t prevInterval = 0;
    std::int64_t correctedTickInterval = -1;
    bool correctionIsActive = false;
    bool needResume = false;
    struct LinkedModel {
        ITimerLinked* model;
        std::weak_ptr<int> alive;
    };
    // Shared with timers made from this one (Timer(src, duration)).
    std::shared_ptr<std::vector<LinkedModel>> linkedModels = std::make_shared<std::vector<LinkedModel>>();
};

// A model's link to a registered timer, kept as the model's attached datum "TimerLink" + the timer's name.
class TimerLinkData {
public:
    static inline const std::string DataTypeName = "TimerLink";
    TimerLinkData() = default;
    explicit TimerLinkData(std::string name) : timerName(std::move(name)) {}
    const std::string& TimerName() const { return timerName; }
    void SetTimerName(std::string v) { timerName = std::move(v); }
    // Adds the handlers to the registered timer of this name; without one the link's name is cleared.
    bool Link(std::function<void(Timer*)> onFinished, std::function<void(Timer*)> onTick);

    static void Describe(engine::Schema<TimerLinkData>& s);

    std::string timerName;
};
