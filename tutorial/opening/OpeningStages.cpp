/*
 * Holds the ordered list of opening stages and the helpers their steps share. One helper completes
 * the whole list directly on the stage objects, another finishes the stage of a step that cannot
 * work and moves the chain on, and the last sets the player's energy and starts the tutorial play.
 */
#include "OpeningStages.h"

#include <algorithm>
#include <array>

#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"
#include "tutorial/ho/TargetTutorial5.h"

namespace OpeningStages {

std::span<const std::string> Names() {
    // Static, because the returned span only points at the array.
    static const std::array<std::string, 15> names = {"Tutorial1",   "Tutorial2_0",  "Tutorial2", "Tutorial3",
                                                      "Tutorial4_0", "Tutorial4",    "Tutorial5", "Tutorial6",
                                                      "Tutorial7",   "Tutorial8",    "Tutorial9", "Tutorial10_0",
                                                      "Tutorial10",  "Tutorial11_0", "Tutorial11"};
    return names;
}

int CompleteAll() {
    int opened = 0;
    // Names the controller does not find are skipped, and stages already complete are not counted.
    for (const auto& name : Names())
        if (const auto stage = TutorialController::FindByName(name); stage && !stage->Complete) {
            stage->Complete = true;
            ++opened;
        }
    return opened;
}

void CannotRun(TutorialTarget& step, const std::string& why) {
    engine::Debug::LogError("Tutorial: " + step.Name + " cannot run: " + why +
                            "; its stage is finished so that the tutorial goes on");
    const std::string name = step.Name;  // the step may leave while its stage finishes
    // Finished first, so that the launch that follows moves past this stage.
    TutorialController::Finish(name);
    TutorialController::ExecuteCurrent();
}

bool LaunchTutorialPlay(int startEnergy, bool withCostModifiers) {
    const auto location = TargetTutorial5::PrepareTutorialLocation();
    if (!location) return false;
    const auto profile = PlayerController::Instance()->PlayerInfo();
    const int cost =
        withCostModifiers ? UniversalController::GetLocationEnergyCost(location) : location->NeededEnergy();
    // A start of 50 with a cost of 20 leaves 30; a start of 10 leaves 0. A negative start, such as
    // the untaken -1, leaves the player's energy as it is.
    if (startEnergy >= 0) profile->SetEnergy(std::max(0, startEnergy - cost));
    if (UniversalController::Instance()->LaunchScene(true)) return true;
    engine::Debug::LogError("Tutorial: the tutorial play " + location->GetFullPath() + " did not start");
    return false;
}

}  // namespace OpeningStages
