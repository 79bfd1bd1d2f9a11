#include "PlayersManager.h"

bool PlayersManager::Save(bool fromPause) { return true; }
void PlayersManager::SaveAsync() {}
