/*
 * Runs named countdowns on one shared clock sample. OnTimersUpdate stores the sample in statics
 * and has to run before the frame's Advance calls, which take the time since a timer's last
 * advance off remainingTime, raise OnTick as intervals pass and return true once nothing is left.
 * Start enters the timer in BaseGameController under its name; Stop takes it out, unlinks its
 * models and drops its handlers. Spans are milliseconds, and the clock values are local time
 * except curSystemTimeUTC.
 */
#include "core/timers/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/timers/BaseGameController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"

void Timer::OnTimersUpdate() {
    const std::int64_t utc = engine::DateTime::UtcNowMs();
    const std::int64_t local = engine::DateTime::NowMs();
    curSystemTime = local;
    curSystemTicks = local * 10000;
    curSystemTimeUTC = utc;
    curSystemTimeSec = static_cast<double>(local) / 1000.0;
}

std::int64_t Timer::RealCurSystemTime() { return engine::DateTime::NowMs(); }
double Timer::RealCurSystemTimeSec() { return static_cast<double>(engine::DateTime::NowMs()) / 1000.0; }

Timer::Timer() = default;

Timer::Timer(std::string timerName, std::int64_t durationMs)
    : name(std::move(timerName)), durationTime(durationMs), remainingTime(durationMs) {}

// The offset counts as time already run: 5000 ms with an offset of 2000 gives a length of 7000
// with 5000 left, so CurTimeMs starts at 2000.
Timer::Timer(std::string timerName, std::int64_t durationMs, std::int64_t offsetMs)
    : name(std::move(timerName)), durationTime(durationMs + offsetMs), remainingTime(durationMs) {}

Timer::Timer(std::string timerName, float durationSec)
    : name(std::move(timerName)),
      durationTime(static_cast<std::int64_t>(durationSec * 1000.f)),
      remainingTime(static_cast<std::int64_t>(durationSec * 1000.f)) {}

Timer::Timer(std::string timerName, float durationSec, float offsetSec)
    : name(std::move(timerName)),
      durationTime(static_cast<std::int64_t>(durationSec + offsetSec) * 1000),
      remainingTime(static_cast<std::int64_t>(durationSec * 1000.f)) {}

// The source's length grows by the new time, while the time left is the new time alone. Handlers
// and prevTime are not taken over, so the first Advance counts from its own sample. linkedModels
// is the same list, not a copy: a Stop that empties it does so for both timers.
Timer::Timer(const Timer& src, float durationSec)
    : name(src.name),
      started(src.started),
      paused(src.paused),
      durationTime(src.durationTime + static_cast<std::int64_t>(durationSec * 1000.f)),
      remainingTime(static_cast<std::int64_t>(durationSec * 1000.f)),
      tickInterval(src.tickInterval),
      dontSave(src.dontSave),
      needResume(src.needResume),
      linkedModels(src.linkedModels) {}

float Timer::Progress() const {
    return (static_cast<float>(remainingTime) / 1000.f) / (static_cast<float>(durationTime) / 1000.f);
}

void Timer::SetDurationMs(std::int64_t value) {
    if (value >= durationTime) {
        // With 4000 of 10000 left, a new length of 20000 keeps the fraction 0.4 and leaves 8000. A
        // length of 0 has no fraction and counts as full, which also avoids dividing by zero.
        const float left = durationTime > 0 ? (static_cast<float>(remainingTime) / 1000.f) /
                                                  (static_cast<float>(durationTime) / 1000.f)
                                            : 1.f;
        remainingTime = static_cast<std::int64_t>(left * static_cast<float>(value));
        durationTime = value;
    } else {
        // Shortening: the time left shrinks to what the new length allows, never below zero, so a penalty
        // keeps working late in a run instead of being ignored.
        remainingTime = std::max<std::int64_t>(0, std::min(remainingTime, value));
        durationTime = value;
    }
    // Zero makes the next Advance with time left take a new base for ticks and raise OnTick at
    // once.
    prevInterval = 0;
}

std::shared_ptr<TimerLinkData> Timer::Start() {
    correctedTickInterval = -1;
    destroyed = false;
    started = true;
    correctionIsActive = false;
    auto* registry = BaseGameController::Instance();
    const auto registered = registry->GetTimer(name);
    // Starting the registered timer again keeps it registered, and now running.
    if (registered.get() == this) return std::make_shared<TimerLinkData>(name);
    if (registered) {
        // The name is taken: this timer is refused; the registered one keeps running and keeps its links.
        started = false;
        destroyed = true;
        OnTimerFinished.Clear();
        OnTick.Clear();
        return nullptr;
    }
    // The timer must already be held by a shared_ptr, or shared_from_this throws. When AddTimer
    // returns false, destroyed is still false, so Stop(true) runs in full and raises the finish
    // event.
    if (registry->AddTimer(shared_from_this())) return std::make_shared<TimerLinkData>(name);
    Stop(true);
    return nullptr;
}

// Unregistering, unlinking and the finish event happen only while destroyed is false, so a second
// Stop does not repeat them until Start has cleared the flag.
void Timer::Stop(bool fireCompleteEvent) {
    if (!destroyed) {
        auto* registry = BaseGameController::Exists() ? BaseGameController::Instance() : nullptr;
        if (registry) {
            auto registered = registry->GetTimer(name);
            // Only this very timer leaves the registry; another one under the same name stays.
            if (registered.get() == this) registry->RemoveTimer(name);
        }
        // The list is copied and cleared first, so a model that changes this timer's links inside
        // RemoveLinkedTimer does not disturb the loop. An expired token means the model is gone
        // and its raw pointer must not be used.
        auto links = *linkedModels;
        linkedModels->clear();
        for (auto& l : links)
            if (!l.alive.expired()) l.model->RemoveLinkedTimer(name);
        if (fireCompleteEvent) RaiseOnFinished();
    }
    correctedTickInterval = -1;
    destroyed = true;
    started = false;
    correctionIsActive = false;
    OnTimerFinished.Clear();
    OnTick.Clear();
}

void Timer::Pause() {
    paused = true;
    needResume = false;
}

// Only asks for the resume: Advance clears paused on its next call, after moving prevTime up, so
// the time spent paused is not taken off.
void Timer::UnPause() {
    if (paused) needResume = true;
}

bool Timer::Advance() {
    if (!started) return false;
    const std::int64_t now = curSystemTime;
    if (prevTime == 0) prevTime = now;
    if (paused) {
        prevTime = now;
        if (needResume) {
            needResume = false;
            paused = false;
        }
        return false;
    }
    remainingTime -= now - prevTime;
    prevTime = now;
    // A timer that has run out returns before the tick code, so its last frame raises no OnTick.
    if (remainingTime <= 0) return true;
    if (tickInterval != 0) {
        if (correctedTickInterval == -1) {
            correctedTickInterval = tickInterval;
            correctionIsActive = false;
        }
        if (prevInterval == 0) {
            prevInterval = remainingTime;
            RaiseOnTick();
        } else if (prevInterval - remainingTime >= correctedTickInterval) {
            // Down to the next whole multiple of the interval; on a multiple itself a full interval, since a
            // zero interval would tick in every frame.
            const std::int64_t toMultiple = remainingTime % tickInterval;
            // Alternates a shortened wait with a full one to pull late ticks back. With an
            // interval of 1000, a tick at 8990 left waits 990, to 8000; if that one comes at 7995,
            // the next wait is the full 1000.
            correctedTickInterval = correctionIsActive || toMultiple == 0 ? tickInterval : toMultiple;
            correctionIsActive = !correctionIsActive;
            RaiseOnTick();
            prevInterval = remainingTime;
        }
    }
    // An OnTick handler may have stopped or shortened the timer, so both are looked at again: a
    // stopped one must not be reported as run out.
    if (!started) return false;
    return remainingTime <= 0;
}

void Timer::LinkWithModel(ITimerLinked* model) {
    if (!model) return;
    // An entry whose token has expired does not count as a match, since a new model can be created
    // at the old address.
    for (auto& l : *linkedModels)
        if (l.model == model && !l.alive.expired()) return;
    linkedModels->push_back({model, model->TimerLinkToken()});
}

void Timer::RaiseOnTick() {
    try {
        OnTick.Raise(this);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Failed to invoke OnTick callback from timer " + name + ":" + e.what());
    }
}

void Timer::RaiseOnFinished() {
    try {
        OnTimerFinished.Raise(this);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Failed to invoke OnTimerFinished callback from timer " + name + ":" + e.what());
    }
}

void Timer::Dispose() {
    OnTimerFinished.Clear();
    OnTick.Clear();
}

// 3725600 ms gives "01:02:06" with hours and minutes, "62:06" without hours and "3726" without
// minutes, where hours is ignored.
std::string Timer::GetTimeString(std::int64_t timeMs, bool hours, bool minutes) {
    try {
        const std::int64_t totalSeconds = timeMs / 1000;
        const std::int64_t msPart = timeMs % 1000;
        const std::int64_t secPart = totalSeconds % 60;
        const std::int64_t rounded = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(msPart) / 1000.0));
        char buf[64];
        if (minutes) {
            std::int64_t seconds = secPart + rounded;
            if (seconds == 60) seconds = secPart;  // no carry into the minutes
            const std::int64_t totalMinutes = totalSeconds / 60;
            const std::int64_t mins = hours ? totalMinutes % 60 : totalMinutes;
            std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(mins),
                          static_cast<long long>(seconds));
            std::string text = buf;
            if (hours) {
                std::snprintf(buf, sizeof buf, "%02lld:", static_cast<long long>(totalSeconds / 3600));
                text = buf + text;
            }
            return text;
        }
        std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(totalSeconds + rounded));
        return buf;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Failed to format time string: ") + e.what());
        return "";
    }
}

std::string Timer::GetTimeStringUseFormat(float seconds, const std::string& format) {
    const std::int64_t total = static_cast<std::int64_t>(seconds < 0 ? 0 : seconds);
    // Whole days fall away: 90061 seconds, a day and 01:01:01, shows hour 1.
    const std::int64_t h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        std::int64_t value = -1;
        if (c == 'H' || c == 'h')
            value = c == 'h' ? (h % 12 == 0 ? 12 : h % 12) : h;
        else if (c == 'm')
            value = m;
        else if (c == 's')
            value = s;
        if (value >= 0) {
            char buf[16];
            std::snprintf(buf, sizeof buf, run >= 2 ? "%02lld" : "%lld", static_cast<long long>(value));
            out += buf;
        } else if (c == '\\' && i + 1 < format.size()) {
            // A backslash prints the next character as it is and uses up both: 3725 seconds with
            // H\hmm gives 1h02.
            out += format[i + 1];
            run = 2;
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

void Timer::ClampToRange(std::int64_t nowMs, std::vector<std::string>& said) {
    const auto bring = [&](const char* what, std::int64_t& value, std::int64_t low, std::int64_t high,
                           std::int64_t in) {
        if (value >= low && value <= high) return;
        said.push_back("the " + std::string(what) + " " + std::to_string(value) + " ms of the timer " + name +
                       " is past its range [" + std::to_string(low) + ", " + std::to_string(high) +
                       "]; it is kept at " + std::to_string(in));
        value = in;
    };
    // The length goes first, since a time left that is too long is replaced by the length just
    // clamped.
    bring("length", durationTime, 0, LongestSpanMs, std::clamp<std::int64_t>(durationTime, 0, LongestSpanMs));
    bring("time left", remainingTime, -LongestSpanMs, LongestSpanMs, remainingTime > 0 ? durationTime : 0);
    bring("last advance", prevTime, 0, std::max<std::int64_t>(nowMs, 0) + LongestSpanMs, 0);
    bring("tick interval", tickInterval, 0, LongestSpanMs, 1000);
}

bool TimerLinkData::Link(std::function<void(Timer*)> onFinished, std::function<void(Timer*)> onTick) {
    auto timer = BaseGameController::Instance()->GetTimer(timerName);
    if (!timer) {
        timerName.clear();
        return false;
    }
    if (onFinished) timer->OnTimerFinished.Add(std::move(onFinished));
    if (onTick) timer->OnTick.Add(std::move(onTick));
    return true;
}

QM_SERIALIZABLE(Timer, "Timer, Quillmere");
QM_SERIALIZABLE(TimerLinkData, "TimerLinkData, Quillmere");

void Timer::Describe(engine::Schema<Timer>& s) {
    // prevTime is saved so that the first Advance after loading takes off the time that passed in
    // between, unless the timer is paused. Handlers, model links and tick state are not, so
    // handlers must be added again, for example through TimerLinkData::Link.
    s.Field("name", &Timer::name)
        .Field("started", &Timer::started)
        .Field("paused", &Timer::paused)
        .Field("durationTime", &Timer::durationTime)
        .Field("remainingTime", &Timer::remainingTime)
        .Field("tickInterval", &Timer::tickInterval)
        .Field("prevTime", &Timer::prevTime);
}

void TimerLinkData::Describe(engine::Schema<TimerLinkData>& s) { s.Field("timerName", &TimerLinkData::timerName); }
