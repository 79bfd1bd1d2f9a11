// A developer build offers photos when the developer window switches them on, or with "screenshots": true in
// the data folder's settings.json; the window's switch wins for the rest of the run.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ho/cheats/CheatHooks.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "town/avatar/ScreenshotMaker.h"

namespace {

std::optional<bool>& ScreenshotWindowSwitch() {
    static std::optional<bool> on;
    return on;
}

bool ScreenshotSettingsSwitch() {
    const std::string path = engine::Paths::PersistentDataPath() + "/settings.json";
    if (!engine::files::Exists(path)) return false;
    const auto text = engine::files::ReadAll(path);
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Debug::LogWarning("Screenshots: " + path + " is not a JSON object; photos stay off");
        return false;
    }
    const auto it = doc.find("screenshots");
    return it != doc.end() && it->is_boolean() && it->get<bool>();
}

[[maybe_unused]] const bool screenshotCheatsInstalled = [] {
    ScreenshotMaker::developerSwitch = [] {
        const auto& on = ScreenshotWindowSwitch();
        return on ? *on : ScreenshotSettingsSwitch();
    };
    CheatHooks::screenshotsEnabled = [] { return ScreenshotMaker::IsEnabled(); };
    CheatHooks::setScreenshotsEnabled = [](bool on) { ScreenshotWindowSwitch() = on; };
    return true;
}();

}  // namespace
