#pragma once
// The tutorial stage registry as far as other features ask it: stages by name and whether they are done.
#include <memory>
#include <string>

#include "TutorialStageModel.h"

class TutorialController {
public:
    // The stage "Tutorials." + name, or null.
    static std::shared_ptr<TutorialStageModel> FindByName(const std::string& name);
    // False for a stage that does not exist.
    static bool IsComplete(const std::string& name);
    // The last stage of the group "Tutorials" is complete; true when there are no stages.
    static bool IsAllComplete();
    // Marks every stage complete.
    static void ResolveAll();
};
