#pragma once
// The tutorial play's first find. For now it holds the play's mounting, which both entries into the play
// (the first quest's window and the town sector's menu) call before the scene is loaded.
#include <memory>

class LocationModel;

class TargetTutorial5 {
public:
    // Mounts the tutorial location (the game settings' TutorialLocation) at the tutorial sector, as a classic
    // play of names with the tutorial's item prioritised (appended with count 1 and percentage 1 when the
    // location lacks it), game type HO. Null, logged, when the location or its records are missing.
    static std::shared_ptr<LocationModel> PrepareTutorialLocation();
};
