/*
 * Parses versions, computes the reference ratio and loads the configuration. LoadConfiguration
 * gathers text by key from the settings file, lets the environment overwrite it, and only then
 * checks the values and copies them into members; the web host comes last because it fills in
 * addresses neither source gave. The application version is one value shared by the whole program,
 * not part of a Settings object.
 */
#include "core/startup/Settings.h"

#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/state/CurrentGameState.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Time.h"

namespace Basalt {

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Accepts digits only, so signs and inner blanks fail; `out` is untouched on failure.
bool ParseComponent(const std::string& raw, int& out) {
    const std::string s = Trim(raw);
    if (s.empty()) return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // Checked after each digit, so v stays near ten times the int maximum at most and cannot
        // overflow, however long the text.
        if (v > std::numeric_limits<int>::max()) return false;
    }
    out = static_cast<int>(v);
    return true;
}

// The prefix is 8 characters long, so the size test refuses an address with nothing after it.
bool IsSecureAddress(const std::string& url) { return url.rfind("https://", 0) == 0 && url.size() > 8; }

}  // namespace

std::optional<AppVersionNumber> AppVersionNumber::Parse(const std::string& text) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == '.') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Pushed even when empty, so "1.2." has three parts and fails on the last.
    parts.push_back(cur);
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    // Two parts are the least allowed, so only build and revision can stay -1: "1.2" becomes 1, 2,
    // -1, -1 and sorts before "1.2.0".
    int values[4] = {0, 0, -1, -1};
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!ParseComponent(parts[i], values[i])) return std::nullopt;
    return AppVersionNumber{values[0], values[1], values[2], values[3]};
}

Settings::Settings() = default;

std::shared_ptr<CurrentGameState> Settings::GetCGS() { return std::make_shared<CurrentGameState>(); }

float Settings::gameReferenceRatio() const {
    // A zero width gives 0 instead of a division by zero; without the casts 768 / 1024 would be 0,
    // not 0.75.
    return gameReferenceResolution.width
               ? static_cast<float>(gameReferenceResolution.height) / static_cast<float>(gameReferenceResolution.width)
               : 0.f;
}

std::string& Settings::VersionStore() {
    // Built on first use, so the version can be read even while other files' statics are being
    // made.
    static std::string version = "2.9.0";
    return version;
}

const std::string& Settings::ApplicationVersion() { return VersionStore(); }
void Settings::SetApplicationVersion(std::string version) { VersionStore() = std::move(version); }

void Settings::ApplyDefaults() {
    if (engine::Application::isPlaying()) engine::Time::SetTargetFrameRate(60);
}

void Settings::LoadConfiguration() {
    struct Entry {
        const char* key;
        const char* env;
        std::string* target;
        bool address;
    };
    std::string webHost;
    const Entry entries[] = {
        {"webHost", "QM_WEB_HOST", &webHost, false},
        {"webStorageUser", "QM_WEB_STORAGE_USER", &webStorageUser, false},
        {"webStoragePassword", "QM_WEB_STORAGE_PASSWORD", &webStoragePassword, false},
        {"mainStorageURL", "QM_MAIN_STORAGE_URL", &mainStorageURL, true},
        {"sharedStorageURL", "QM_SHARED_STORAGE_URL", &sharedStorageURL, true},
        {"corruptedSavesStorageURL", "QM_CORRUPTED_SAVES_STORAGE_URL", &corruptedSavesStorageURL, true},
        {"storeVersionURL", "QM_STORE_VERSION_URL", &storeVersionURL, true},
        {"androidPublicKey", "QM_ANDROID_PUBLIC_KEY", &androidPublicKey, false},
        {"paymentsURL", "QM_PAYMENTS_URL", &paymentsURL, true},
        {"supportMail", "QM_SUPPORT_MAIL", &supportMail, false},
        {"facebookPageURL", "QM_FACEBOOK_PAGE_URL", &facebookPageURL, true},
        {"instagramPageURL", "QM_INSTAGRAM_PAGE_URL", &instagramPageURL, true},
        {"twitterPageURL", "QM_TWITTER_PAGE_URL", &twitterPageURL, true},
    };
    std::map<std::string, std::string> values;

    const std::string path = engine::Paths::PersistentDataPath() + "/settings.json";
    if (auto text = engine::files::ReadAll(path)) {
        // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            engine::Debug::LogError("Settings: " + path + " is not a JSON object; using the built-in settings");
        } else {
            for (const auto& e : entries) {
                auto it = doc.find(e.key);
                if (it == doc.end()) continue;
                if (it->is_string())
                    values[e.key] = it->get<std::string>();
                else
                    engine::Debug::LogError(std::string("Settings: ") + e.key + " must be text; ignored");
            }
        }
    }
    // A variable that is set but empty still replaces the file's value.
    for (const auto& e : entries)
        if (const char* v = std::getenv(e.env)) values[e.key] = v;

    for (const auto& e : entries) {
        auto it = values.find(e.key);
        if (it == values.end()) continue;
        // Empty text passes, so an address can be cleared on purpose; a refused one leaves the
        // member as it was.
        if (e.address && !it->second.empty() && !IsSecureAddress(it->second)) {
            engine::Debug::LogError(std::string("Settings: ") + e.key + " must be an https address; ignored");
            continue;
        }
        *e.target = it->second;
    }
    webHost = Trim(webHost);
    if (!webHost.empty()) {
        // Any of these characters would add a path, query, fragment or user part and change where
        // the addresses built below lead.
        if (webHost.find_first_of("/?#@ ") != std::string::npos) {
            engine::Debug::LogError("Settings: webHost must be a bare host name; ignored");
        } else {
            const std::string base = "https://" + webHost;
            // The key's presence decides, not its text: an address given as empty stays empty
            // rather than being built from the host.
            if (!values.count("mainStorageURL")) mainStorageURL = base + "/?webfilename=";
            if (!values.count("corruptedSavesStorageURL")) corruptedSavesStorageURL = base + "/l/";
            if (!values.count("storeVersionURL")) storeVersionURL = base + "/v/";
        }
    }
}

}  // namespace Basalt
