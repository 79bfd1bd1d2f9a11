#pragma once
// The hidden-object tools whose board effects are still to come (the bulb and the hammer are ho_ui/tools'):
// each runs for a set time and then reports its end, so that the registry, the counters and the HUD see a
// tool run its course. Meanwhile the object it hints is ringed on the board (HOHintMark).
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

#define QM_HO_TIMED_HINT(Name, ItemPath)                 \
    class Name : public HOTimedHint {                    \
    public:                                              \
        static inline const std::string Path = ItemPath; \
        using HOTimedHint::HOTimedHint;                  \
    }
QM_HO_TIMED_HINT(HOBoomerangHint, "Items.HOTools.Boomerang");
#undef QM_HO_TIMED_HINT

// The magnet moves the found objects itself: the play is not won while it runs.
class HOMagnetHint : public HOTimedHint {
public:
    static inline const std::string Path = "Items.HOTools.Magnet";
    using HOTimedHint::HOTimedHint;
    bool IsLockWin() const override { return true; }
};
