#pragma once
// The pendant (item "Items.HOTools.Pendant"): a lens the player drags over the scene for a while; resting it on
// an object finds that object (GUIPendantDetector). Wrong taps are not counted while it runs.
#include <string>

#include "ho_ui/tools/steering/HOManuallyHint.h"

class HOGame;
class GUIPendantDetector;

class HOPendantHint : public HOManuallyHint {
public:
    static inline const std::string Path = "Items.HOTools.Pendant";
    // The pendant's template; tests may point it elsewhere.
    static inline std::string TemplatePath = "GUI/HO/Hint/Pendant";

    using HOManuallyHint::HOManuallyHint;
    // A template without its detector, or a detector that cannot start, ends the tool at once (logged).
    void StartHint(Finish finish) override;
    void FinishHint() override;
    GUIPendantDetector* Detector() const { return detector_.Get(); }

private:
    HOGame* hoGame = nullptr;  // the play whose wrong-tap counting is switched back on at the end
    engine::Ref<GUIPendantDetector> detector_;
};
