/*
 * Describes the loader with its base's fields alone.
 */
#include "minigames/memorycards/MemoryCardsSceneLoader.h"

void MiniGames::MemoryCards::MemoryCardsSceneLoader::Describe(engine::Schema<MemoryCardsSceneLoader>& s) {
    s.Base<LocationLoader>();
}
