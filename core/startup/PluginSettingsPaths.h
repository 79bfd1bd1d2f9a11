#pragma once
// Where the settings templates of the analytics plug-in and of the advertising plug-ins are among the shipped
// resources. The paths are configuration: the shipped resource "Plugins/PluginSettingsPaths" (a JSON object of
// these members) overrides the defaults below; a path that does not stay under "Plugins/" is refused (logged).
#include <string>

#include "platform/serial/Serial.h"

struct PluginSettingsPaths {
    std::string GameAnalyticsSettings = "Plugins/GameAnalytics";
    std::string AdMobSettings = "Plugins/AdMobSettings";
    std::string AppLovinSettings = "Plugins/AppLovinSettings";
    std::string AppodealSettings = "Plugins/AppodealSettings";
    std::string VungleSettings = "Plugins/VungleSettings";
    std::string ChartboostSettings = "Plugins/ChartboostSettings";

    static void Describe(engine::Schema<PluginSettingsPaths>& s);

    static inline const std::string ResourcePath = "Plugins/PluginSettingsPaths";
    // The paths of the current resources folder, read once per folder.
    static const PluginSettingsPaths& Current();
};
