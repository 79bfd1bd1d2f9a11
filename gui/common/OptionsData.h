#pragma once
// The player's options, kept in the key-value preferences (not in the save); every setter applies its
// value at once to the service concerned.
#include <string>

#include "platform/serial/Serial.h"

class OptionsData {
public:
    static inline const std::string DataTypeName = "OptionsData";
    static inline const std::string musicEnabledKey = "musicEnabled";
    static inline const std::string musicVolumeKey = "musicVolume";
    static inline const std::string soundEnabledKey = "soundEnabled";
    static inline const std::string soundVolumeKey = "soundVolume";
    static inline const std::string fullScreenKey = "fullScreen";
    static inline const std::string notificationEnabledKey = "notificationEnabled";

    static OptionsData* Instance();

    // Carriers of an old save's record only; the properties never read them.
    bool musicEnabled = true;
    float musicVolume = 1.0f;
    bool soundEnabled = true;
    float soundVolume = 1.0f;
    bool fullScreen = false;
    bool notificationEnabled = true;

    static bool MusicEnabled();
    static void SetMusicEnabled(bool v);
    static float MusicVolume();
    static void SetMusicVolume(float v);
    static bool SoundEnabled();
    static void SetSoundEnabled(bool v);
    static float SoundVolume();
    static void SetSoundVolume(float v);
    static bool FullScreen();
    void SetFullScreen(bool v);
    static bool NotificationEnabled();
    static void SetNotificationEnabled(bool v);

    // Writes this object's fields through the setters (an old save's record).
    void ApplySettings();

    // Blocks or unblocks remote notifications through the switch the online subsystem installs.
    static void ApplyNotificationSwitch(bool enabled) {
        if (notificationSwitch) notificationSwitch(enabled);
    }
    static inline void (*notificationSwitch)(bool enabled) = nullptr;

    static void Describe(engine::Schema<OptionsData>& s);
};
