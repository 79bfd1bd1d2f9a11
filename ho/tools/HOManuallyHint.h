#pragma once
// Tools the player steers: each runs until it is ended (a press on another tool ends it through the
// counters). Their board effects are still to come: meanwhile the object they hint is ringed (HOHintMark).
#include <string>

#include "HOHint.h"
#include "HOHintMark.h"

class HOManuallyHint : public HOHint {
public:
    using HOHint::HOHint;
    void StartHint(Finish finish) override;
    void FinishHint() override;
    void Dispose() override { FinishHint(); }
    bool Running() const { return running_; }
    // Ends the tool as its player would: the registry hears of it.
    void End();

private:
    Finish finish_;
    bool running_ = false;
    HOHintMark mark_;
};

class HOPendantHint : public HOManuallyHint {
public:
    static inline const std::string Path = "Items.HOTools.Pendant";
    using HOManuallyHint::HOManuallyHint;
};
