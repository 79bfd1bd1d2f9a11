/*
 * Calls the installed settings factory, or builds plain Basalt::Settings without one.
 */
#include "core/startup/GameEntry.h"

std::shared_ptr<Basalt::Settings> GameEntry::CreateGameSettings() {
    return settingsFactory ? settingsFactory() : std::make_shared<Basalt::Settings>();
}
