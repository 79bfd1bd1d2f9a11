#pragma once
// Hides and shows the cheat panels and the frame-rate label with the Tab key. Nothing in the game makes
// or initialises it.
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Ref.h"

namespace engine {
class GameObject;
}
class FPSGUI;

class CheatController : public LogicControllerSingleton<CheatController> {
public:
    // The hidden-object cheat panel belongs to the location play above the core: found by its name.
    static constexpr const char* kHOCheatsName = "HOCheats";

    std::vector<engine::Ref<engine::GameObject>> hidedCheats;
    engine::Ref<FPSGUI> fps;
    bool pause = false;  // read by nothing

    void Init();
    // One press hides the active cheat panels and the label; the next shows them again.
    void OnTabPress();

protected:
    void InternalDispose() override;

private:
    void OnUpdate();
};
