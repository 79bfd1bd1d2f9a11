#pragma once
// The stages a new player's first session walks through: the first quest's window, the town map's sector, the
// first hidden-object play and its win window, and the next quest up to where the later chain takes over.
#include <span>
#include <string>

namespace OpeningStages {

// The stage names, in the order a player meets them.
std::span<const std::string> Names();
// Marks every opening stage the loaded game holds complete (no analytics, no event); returns how many were open.
int CompleteAll();

}  // namespace OpeningStages
