#pragma once
// The stages a new player's first session walks through: the first quest's window, the town map's sector, the
// first hidden-object play and its win window, and the next quest up to where the later chain takes over; and
// what the steps of those stages share.
#include <span>
#include <string>

class TutorialTarget;

namespace OpeningStages {

// The stage names, in the order a player meets them.
std::span<const std::string> Names();
// Marks every opening stage the loaded game holds complete (no analytics, no event); returns how many were open.
int CompleteAll();

// A step that cannot run (a template reference is missing, a window does not open): logged with the step and
// `why`, its stage is finished and the current stage launched, so the chain goes on instead of waiting.
void CannotRun(TutorialTarget& step, const std::string& why);

// Charges the tutorial play against `startEnergy` (the tutorial location's cost with the player's price factor
// when `withCostModifiers`, else its plain energy; never below 0), mounts it and loads its scene as the
// tutorial. False, logged, when the play cannot be mounted or launched.
bool LaunchTutorialPlay(int startEnergy, bool withCostModifiers);

}  // namespace OpeningStages
