/*
 * Merges two sources into local strings before judging them: the JSON file first, then the
 * environment variables on top. Only the merged addresses go through BackendClient::CheckAddress,
 * so an address field is either accepted or left empty.
 */
#include "online/backend/BackendSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/services/BackendClient.h"

BackendSettings BackendSettings::Load() {
    BackendSettings out;
    std::string url, invites;
    const std::string path = engine::Paths::PersistentDataPath() + "/settings.json";
    if (auto text = engine::files::ReadAll(path)) {
        // The false argument turns exceptions off: malformed text gives a discarded value, which
        // fails is_object() and leaves the defaults.
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object()) {
            if (auto it = doc.find("backendURL"); it != doc.end() && it->is_string()) url = it->get<std::string>();
            if (auto it = doc.find("invitesURL"); it != doc.end() && it->is_string()) invites = it->get<std::string>();
            if (auto it = doc.find("backendTitleId");
                it != doc.end() && it->is_string() && !it->get<std::string>().empty())
                out.titleId = it->get<std::string>();
        }
        // A file that is not an object is reported by the game settings' own reader.
    }
    // A variable that is set but empty still replaces the file's address; the title id below needs
    // a non-empty value.
    if (const char* v = std::getenv("QM_BACKEND_URL")) url = v;
    if (const char* v = std::getenv("QM_BACKEND_TITLE_ID"); v && *v) out.titleId = v;
    if (const char* v = std::getenv("QM_INVITES_URL")) invites = v;
    // The check comes after the merge, so a refused environment address does not fall back to the
    // file's.
    if (!invites.empty()) {
        std::string why;
        if (engine::services::BackendClient::CheckAddress(invites, why))
            out.invitesUrl = invites;
        else
            engine::Debug::LogError("Settings: invitesURL ignored: " + why);
    }
    if (!url.empty()) {
        std::string why;
        if (engine::services::BackendClient::CheckAddress(url, why))
            out.url = url;
        else
            engine::Debug::LogError("Settings: backendURL ignored: " + why);
    }
    return out;
}
