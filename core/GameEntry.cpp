/*
 * Builds a new QuillmereGameSettings per call, returned as the base type.
 */
#include "GameEntry.h"

#include "QuillmereGameSettings.h"

std::shared_ptr<Basalt::Settings> GameEntry::CreateGameSettings() { return std::make_shared<QuillmereGameSettings>(); }
