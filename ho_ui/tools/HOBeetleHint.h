#pragma once
// The beetle (item "Items.HOTools.Beetle"): a hand-steered tool whose detector (GUIBeetleDetector) seeks and
// finds the objects itself. The hidden-object registry binds that item to the flare, so the beetle runs
// where a registry binds it (tests, a developer cheat). Wrong taps are not counted while it runs.
#include <string>

#include "content/audio/SoundObjectReference.h"
#include "ho_ui/tools/steering/HOManuallyHint.h"
#include "platform/base/Event.h"

class GUIBeetleDetector;
class HOGame;

class HOBeetleHint : public HOManuallyHint {
public:
    static inline const std::string Path = "Items.HOTools.Beetle";
    // The beetle's template; tests may point it elsewhere.
    static inline std::string TemplatePath = "GUI/HO/Hint/Beetle";

    using HOManuallyHint::HOManuallyHint;
    ~HOBeetleHint() override;
    // A template without its detector or its clips, or a detector that cannot start, ends the tool at once
    // through its finish (logged).
    void StartHint(Finish finish) override;
    void FinishHint() override;
    // Also lets go of the detector's finish event: the beetle may be destroyed after this tool.
    void Dispose() override;
    GUIBeetleDetector* Detector() const { return detector_.Get(); }

private:
    SoundObjectReference beetleSceneSound;  // the crawling loop
    HOGame* hoGame = nullptr;               // the play whose wrong-tap counting is switched back on at the end
    engine::Ref<GUIBeetleDetector> detector_;
    engine::Connection finishEvent_{};
};
