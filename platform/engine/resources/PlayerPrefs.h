#pragma once
// Key-value preferences persisted as "prefs.json" in the persistent data folder.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the preferences to storage; false (logged) when the file cannot be written.
    static bool Save();
    // Forgets the loaded values so that the next access reads the file again (a new process, a new data folder).
    static void Reload();
    static std::string FilePath();
};

}  // namespace engine
