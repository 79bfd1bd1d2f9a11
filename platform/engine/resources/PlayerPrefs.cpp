#include "platform/engine/resources/PlayerPrefs.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/serial/Serial.h"

namespace engine {
namespace {
struct Store {
    std::recursive_mutex mutex;
    bool loaded = false;
    std::string path;
    nlohmann::json data = nlohmann::json::object();
};
Store& S() {
    static Store s;
    return s;
}
// How many set-aside copies of a corrupt file are kept; the oldest go first.
constexpr std::size_t kCorruptCopiesKept = 3;

// Moves a file that cannot be read to "<file>.corrupt-<UTC time>", so that writing the defaults does not
// destroy what may still be recovered by hand. Returns the new name ("" when it could not be moved).
std::string SetAside(const std::string& path) {
    namespace fs = std::filesystem;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string target = path + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return "";
    // Names sort by time; drop the oldest beyond the few kept.
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<fs::path> copies;
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec))
        if (e.path().filename().string().starts_with(prefix)) copies.push_back(e.path());
    std::sort(copies.begin(), copies.end());
    for (std::size_t i = 0; i + kCorruptCopiesKept < copies.size(); ++i) fs::remove(copies[i], ec);
    return target;
}

// Removes "<file>.tmp<pid>_<n>" files that a write killed before its rename left beside the file. Under the
// store's lock no write of this process is under way, so every such file is a leftover.
void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() > prefix.size() && name.starts_with(prefix) &&
            name.find_first_not_of("0123456789_", prefix.size()) == std::string::npos && e.is_regular_file(ec))
            stale.push_back(e.path());
    }
    for (const auto& p : stale) fs::remove(p, ec);
    if (!stale.empty())
        Debug::Log("Preferences: removed " + std::to_string(stale.size()) + " temporary files of an interrupted write");
}

Store& Loaded() {
    Store& s = S();
    const std::string path = PlayerPrefs::FilePath();
    if (s.loaded && s.path == path) return s;
    s.loaded = true;
    s.path = path;
    s.data = nlohmann::json::object();
    RemoveStaleTemporaries(path);
    if (!files::Exists(path)) return s;
    auto text = files::ReadAll(path);
    std::string reason = "it cannot be read";
    if (text) {
        try {
            const serial::ReadingSource source(path);
            // Nesting is refused while the text is read, so neither reading nor a later Save can recurse deeply.
            nlohmann::ordered_json doc = serial::ParseValue(*text);
            if (doc.is_object()) {
                s.data = std::move(doc);
                return s;
            }
            reason = "it is not a JSON object";
        } catch (const serial::SerialError& e) {
            reason = e.what();
        }
    }
    const std::string kept = SetAside(path);
    Debug::LogError("Preferences file " + path + " is corrupt (" + reason + "); using defaults" +
                    (kept.empty() ? std::string() : " (the file is kept as " + kept + ")"));
    return s;
}
}  // namespace

std::string PlayerPrefs::FilePath() { return Paths::PersistentDataPath() + "/prefs.json"; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(S().mutex);
    auto& d = Loaded().data;
    auto it = d.find(key);
    return it != d.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(S().mutex);
    Loaded().data[key] = value;
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(S().mutex);
    auto& d = Loaded().data;
    auto it = d.find(key);
    return it != d.end() && it->is_number_float() ? it->get<float>() : defaultValue;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(S().mutex);
    Loaded().data[key] = static_cast<double>(value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(S().mutex);
    auto& d = Loaded().data;
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(S().mutex);
    Loaded().data[key] = value;
}
bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    return Loaded().data.contains(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    Loaded().data.erase(key);
}
void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(S().mutex);
    Loaded().data = nlohmann::json::object();
}
bool PlayerPrefs::Save() {
    std::lock_guard lock(S().mutex);
    auto& s = Loaded();
    std::string error;
    std::string text;
    try {
        // The codec's writer refuses nesting past its limit instead of recursing without bound.
        text = serial::ToJson(nlohmann::ordered_json(s.data));
    } catch (const serial::SerialError& e) {
        Debug::LogError("Failed to save preferences to " + s.path + ": " + e.what());
        return false;
    }
    if (!files::WriteAtomic(s.path, text, &error, false)) {
        Debug::LogError("Failed to save preferences to " + s.path + ": " + error);
        return false;
    }
    return true;
}
void PlayerPrefs::Reload() {
    std::lock_guard lock(S().mutex);
    S().loaded = false;
}

}  // namespace engine
