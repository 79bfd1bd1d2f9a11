#include "OpeningStages.h"

#include <array>

#include "tutorial/TutorialController.h"

namespace OpeningStages {

std::span<const std::string> Names() {
    static const std::array<std::string, 15> names = {"Tutorial1",   "Tutorial2_0",  "Tutorial2", "Tutorial3",
                                                      "Tutorial4_0", "Tutorial4",    "Tutorial5", "Tutorial6",
                                                      "Tutorial7",   "Tutorial8",    "Tutorial9", "Tutorial10_0",
                                                      "Tutorial10",  "Tutorial11_0", "Tutorial11"};
    return names;
}

int CompleteAll() {
    int opened = 0;
    for (const auto& name : Names())
        if (const auto stage = TutorialController::FindByName(name); stage && !stage->Complete) {
            stage->Complete = true;
            ++opened;
        }
    return opened;
}

}  // namespace OpeningStages
