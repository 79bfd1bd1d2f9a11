/*
 * Keeps key and value preferences in one JSON object in memory, read from a file on first use. The
 * accessors take the store's mutex and then go through Loaded, which decides whether the file must
 * be read. Setters and deletes change memory only, so nothing reaches the disk until Save.
 */
#include "PlayerPrefs.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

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
// Call it with the mutex held. When the preferences path has changed since the last load, the data
// is read afresh from the new path and unsaved changes are dropped.
Store& Loaded() {
    Store& s = S();
    const std::string path = PlayerPrefs::FilePath();
    if (s.loaded && s.path == path) return s;
    // Set before reading, so a missing or corrupt file is not tried again on each access.
    s.loaded = true;
    s.path = path;
    s.data = nlohmann::json::object();
    if (!files::Exists(path)) return s;
    auto text = files::ReadAll(path);
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("Preferences file " + path + " is corrupt; using defaults");
        return s;
    }
    s.data = std::move(doc);
    return s;
}
}  // namespace

std::string PlayerPrefs::FilePath() { return Paths::PersistentDataPath() + "/prefs.json"; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(S().mutex);
    auto& d = Loaded().data;
    auto it = d.find(key);
    // A value of another type counts as absent: a key written by SetFloat gives the default here.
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
    // Stored as a floating-point number even when whole, so 3 is written as 3.0 and GetFloat still
    // accepts it after a reload.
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
    // Loading first means that a Save before other access writes back the file's own content, not
    // an empty object.
    auto& s = Loaded();
    std::string error;
    if (!files::WriteAtomic(s.path, s.data.dump(2), &error, false)) {
        Debug::LogError("Failed to save preferences to " + s.path + ": " + error);
        return false;
    }
    return true;
}
void PlayerPrefs::Reload() {
    std::lock_guard lock(S().mutex);
    // The file is read again at the next access, not here.
    S().loaded = false;
}

}  // namespace engine
