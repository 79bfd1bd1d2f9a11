#pragma once
// The flare (item "Items.HOTools.Beetle", which the hidden-object registry binds to it): for ten seconds the
// night flashlight's lit hole grows fifteen-fold, stays wide and shrinks back while the flashlight is frozen
// and the scene may be panned by touch; the button's badge counts the seconds down. The tool ends at once:
// the countdown and the hole's sequence run by themselves. Without a flashlight only the countdown and the
// sound run.
#include <memory>
#include <string>

#include "ho/tools/HOHint.h"
#include "platform/base/Ref.h"

class HOHintVisualElementTimer;
class Timer;

class HOFlareHint : public HOHint {
public:
    static inline const std::string Path = "Items.HOTools.Beetle";
    static inline const char* const TimerName = "FlareHintTimer";
    static constexpr float CountdownSeconds = 10;
    static constexpr std::int64_t TickMs = 1000;
    static constexpr float WideScale = 15;
    static constexpr float GrowSeconds = 2;  // and as long to shrink back
    static constexpr float HoldSeconds = 6;

    using HOHint::HOHint;
    ~HOFlareHint() override;
    void StartHint(Finish finish) override;
    void FinishHint() override {}
    // Stops the countdown without its finish.
    void Dispose() override;
    Timer* CountDown() const { return timer.get(); }
    HOHintVisualElementTimer* Badge() const { return visualElementTimer.Get(); }

private:
    void HideBadge();

    engine::Ref<HOHintVisualElementTimer> visualElementTimer;
    std::shared_ptr<Timer> timer;
};
