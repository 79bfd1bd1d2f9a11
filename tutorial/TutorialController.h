#pragma once
// The tutorial stage registry: stages by name and whether they are done, the registered steps, and the
// launch of the first stage not yet done.
#include <memory>
#include <string>
#include <vector>

#include "ITutorialStep.h"
#include "TutorialStageModel.h"

class TutorialController {
public:
    static inline const std::string StartedEvent = "Tutorial:Started";

    // The stage "Tutorials." + name, or null.
    static std::shared_ptr<TutorialStageModel> FindByName(const std::string& name);
    // False for a stage that does not exist.
    static bool IsComplete(const std::string& name);

    // A step registered twice is kept once; Unregister of an unknown step does nothing.
    static void Register(ITutorialStep* step);
    static void Unregister(ITutorialStep* step);
    // The first registered step that is active; null when none is.
    static ITutorialStep* GetActive();
    // Launches the registered step of the first stage not done (sending "Tutorial:Started" with its name);
    // nothing when every stage is done or the stage has no registered step.
    static void ExecuteCurrent();
    // Forgets the stage list and the registered steps.
    static void Dispose();
    // The last stage of the group "Tutorials" is complete; true when there are no stages.
    static bool IsAllComplete();
    // Marks every stage complete.
    static void ResolveAll();

private:
    // The stages under "Tutorials" in data order, read once until Dispose.
    static const std::vector<std::shared_ptr<TutorialStageModel>>& Stages();
    static inline std::vector<std::shared_ptr<TutorialStageModel>> stages_;
    static inline bool stagesRead_ = false;
    static inline std::vector<ITutorialStep*> steps_;
};
