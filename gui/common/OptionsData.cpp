/*
 * Stores each player option in PlayerPrefs under its own key and passes changes to the audio
 * manager, the application's device or the notification switch. Getters read the preferences
 * directly, while setters notify the service first and then write and save. The object's own
 * fields matter when a deserialised record is replayed through ApplySettings. At program start the
 * file also hands the audio manager a function that reads the four audio options.
 */
#include "gui/common/OptionsData.h"

#include <memory>

#include "content/audio/AudioManager.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/resources/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// Exactly 1 means on. A key that was never written also reads as on, because the default is 1; a
// stored 0 or 2 reads as off.
bool ReadSwitch(const std::string& key) { return PlayerPrefs::GetInt(key, 1) == 1; }
void WriteSwitch(const std::string& key, bool v) {
    PlayerPrefs::SetInt(key, v ? 1 : 0);
    PlayerPrefs::Save();
}
void WriteFloat(const std::string& key, float v) {
    PlayerPrefs::SetFloat(key, v);
    PlayerPrefs::Save();
}

// The audio manager starts from the stored options.
const bool kOptionsReaderInstalled = [] {
    // The function captures nothing and reads the preferences when it is called, not when it is
    // installed.
    AudioManager::ReadOptions = [] {
        return AudioManager::PlayerOptions{OptionsData::MusicEnabled(), OptionsData::SoundEnabled(),
                                           OptionsData::MusicVolume(), OptionsData::SoundVolume()};
    };
    return true;
}();
}  // namespace

OptionsData* OptionsData::Instance() {
    static std::unique_ptr<OptionsData> instance;
    if (!instance) instance = std::make_unique<OptionsData>();
    return instance.get();
}

bool OptionsData::MusicEnabled() { return ReadSwitch(musicEnabledKey); }
void OptionsData::SetMusicEnabled(bool v) {
    // With no audio manager the choice is still stored, and ReadOptions supplies it later.
    if (auto* audio = AudioManager::Instance()) audio->SetMusicEnabled(v);
    WriteSwitch(musicEnabledKey, v);
}
float OptionsData::MusicVolume() { return PlayerPrefs::GetFloat(musicVolumeKey, 1.0f); }
void OptionsData::SetMusicVolume(float v) {
    if (auto* audio = AudioManager::Instance()) audio->SetMusicVolume(v);
    WriteFloat(musicVolumeKey, v);
}
bool OptionsData::SoundEnabled() { return ReadSwitch(soundEnabledKey); }
void OptionsData::SetSoundEnabled(bool v) {
    if (auto* audio = AudioManager::Instance()) audio->SetSoundEnabled(v);
    WriteSwitch(soundEnabledKey, v);
}
float OptionsData::SoundVolume() { return PlayerPrefs::GetFloat(soundVolumeKey, 1.0f); }
void OptionsData::SetSoundVolume(float v) {
    if (auto* audio = AudioManager::Instance()) audio->SetSoundVolume(v);
    WriteFloat(soundVolumeKey, v);
}
bool OptionsData::FullScreen() { return ReadSwitch(fullScreenKey); }
void OptionsData::SetFullScreen(bool v) {
    // This setter also updates the object's field, which is why it is not static. The field and
    // the preference change even when the device is left alone.
    fullScreen = v;
    // Only desktop and web builds have a full-screen mode; the device builds keep theirs.
    if (auto* app = engine::Application::Current();
        app && app->device().platform == engine::RuntimePlatform::LinuxPlayer)
        app->device().fullScreen = v;
    WriteSwitch(fullScreenKey, v);
}
bool OptionsData::NotificationEnabled() { return ReadSwitch(notificationEnabledKey); }
void OptionsData::SetNotificationEnabled(bool v) {
    ApplyNotificationSwitch(v);
    WriteSwitch(notificationEnabledKey, v);
}

// Overwrites all six stored preferences with this object's fields, so running it on a default
// object would reset the player's choices.
void OptionsData::ApplySettings() {
    SetMusicEnabled(musicEnabled);
    SetMusicVolume(musicVolume);
    SetSoundEnabled(soundEnabled);
    SetSoundVolume(soundVolume);
    SetNotificationEnabled(notificationEnabled);
    SetFullScreen(fullScreen);
}

QM_SERIALIZABLE(OptionsData, "OptionsData, Quillmere");

void OptionsData::Describe(engine::Schema<OptionsData>& s) {
    s.Field("musicEnabled", &OptionsData::musicEnabled)
        .Field("musicVolume", &OptionsData::musicVolume)
        .Field("soundEnabled", &OptionsData::soundEnabled)
        .Field("soundVolume", &OptionsData::soundVolume)
        .Field("fullScreen", &OptionsData::fullScreen)
        .Field("notificationEnabled", &OptionsData::notificationEnabled);
}
