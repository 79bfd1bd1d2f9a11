/*
 * Loads the plug-in settings paths from a JSON resource and hands them out through one cached
 * object. Current calls Read the first time and again when the resources folder has changed. Read
 * starts from the defaults and copies in the values UnderPlugins accepts, so a failed read or a
 * refused path leaves defaults in place.
 */
#include "core/startup/PluginSettingsPaths.h"

#include <mutex>

#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"

namespace {

bool UnderPlugins(const std::string& path) {
    if (path.rfind("Plugins/", 0) != 0 || path.size() == 8) return false;
    // The split runs one step past the end so that a trailing slash shows: "Plugins/Ads/" gives
    // "Plugins", "Ads" and an empty part, and is refused.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // Parts are split at "/" only, so a backslash could hide a ".." from the loop above.
    return path.find('\\') == std::string::npos;
}

PluginSettingsPaths Read() {
    PluginSettingsPaths out;
    auto text = engine::Resources::LoadText(PluginSettingsPaths::ResourcePath);
    if (!text) return out;
    std::shared_ptr<PluginSettingsPaths> read;
    try {
        const engine::serial::ReadingSource source(PluginSettingsPaths::ResourcePath);
        read = engine::serial::FromJson<PluginSettingsPaths>(*text);
    } catch (const std::exception&) {
        return out;  // logged by the reader; the defaults stay
    }
    if (!read) return out;
    // Paths are judged one by one: a bad value keeps its own default and the others still apply.
    auto take = [&](std::string PluginSettingsPaths::*field, const char* name) {
        const std::string& path = (*read).*field;
        if (UnderPlugins(path))
            out.*field = path;
        else
            engine::Debug::LogError(PluginSettingsPaths::ResourcePath + ": " + name + " must be a path under Plugins/");
    };
    take(&PluginSettingsPaths::GameAnalyticsSettings, "GameAnalyticsSettings");
    take(&PluginSettingsPaths::AdMobSettings, "AdMobSettings");
    take(&PluginSettingsPaths::AppLovinSettings, "AppLovinSettings");
    take(&PluginSettingsPaths::AppodealSettings, "AppodealSettings");
    take(&PluginSettingsPaths::VungleSettings, "VungleSettings");
    take(&PluginSettingsPaths::ChartboostSettings, "ChartboostSettings");
    return out;
}

}  // namespace

const PluginSettingsPaths& PluginSettingsPaths::Current() {
    static std::mutex mutex;
    static std::string folder;
    static PluginSettingsPaths paths;
    static bool read = false;
    std::lock_guard lock(mutex);
    if (!read || folder != engine::Paths::ResourcesPath()) {
        folder = engine::Paths::ResourcesPath();
        paths = Read();
        // Set after a failed read too, so a bad resource is not tried again until the folder
        // changes.
        read = true;
    }
    return paths;
}

QM_SERIALIZABLE(PluginSettingsPaths, "Basalt.PluginSettingsPaths, Quillmere");

// A new path needs a field here and a take call in Read; without that call its value never reaches
// the result.
void PluginSettingsPaths::Describe(engine::Schema<PluginSettingsPaths>& s) {
    s.Field("GameAnalyticsSettings", &PluginSettingsPaths::GameAnalyticsSettings)
        .Field("AdMobSettings", &PluginSettingsPaths::AdMobSettings)
        .Field("AppLovinSettings", &PluginSettingsPaths::AppLovinSettings)
        .Field("AppodealSettings", &PluginSettingsPaths::AppodealSettings)
        .Field("VungleSettings", &PluginSettingsPaths::VungleSettings)
        .Field("ChartboostSettings", &PluginSettingsPaths::ChartboostSettings);
}
