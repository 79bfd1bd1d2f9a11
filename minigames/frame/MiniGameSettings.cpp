/*
 * Adds no fields of its own to those of DataNode.
 */
#include "minigames/frame/MiniGameSettings.h"

void MiniGameSettings::Describe(engine::Schema<MiniGameSettings>& s) { s.Base<DataNode>(); }
