/*
 * Adds no fields of its own to those of MiniGameInfo.
 */
#include "minigames/flow/FlowGameInfo.h"

void MiniGames::Flow::FlowGameInfo::Describe(engine::Schema<FlowGameInfo>& s) { s.Base<MiniGameInfo>(); }
