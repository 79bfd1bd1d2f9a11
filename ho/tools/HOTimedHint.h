#pragma once
// A hidden-object tool that runs for a set time and then reports its end, so that the registry, the counters
// and the HUD see a tool run its course; meanwhile the object it hints is ringed on the board (HOHintMark).
// Every shipped tool has its own board effects (ho_ui/tools/); tests stand these in for them.
#include <string>

#include "HOHint.h"
#include "HOHintMark.h"

class HOTimedHint : public HOHint {
public:
    // Seconds of scaled time a tool runs (a paused play pauses it); tests may shorten it.
    static inline float RunSeconds = 1.f;

    using HOHint::HOHint;
    ~HOTimedHint() override;
    void StartHint(Finish finish) override;
    void FinishHint() override;
    void Dispose() override { FinishHint(); }
    bool Running() const { return tweenId_ >= 0; }
    const HOHintMark& Mark() const { return mark_; }

private:
    int tweenId_ = -1;
    HOHintMark mark_;
};
