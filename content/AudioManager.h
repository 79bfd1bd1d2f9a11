#pragma once
// Sounds by group and name on pooled sources, and music playlists per scene.
#include <string>
#include <vector>

#include "core/ICoreManager.h"
#include "core/SceneBehaviourEx.h"

class AudioManager : public SceneBehaviourEx, public ICoreManager {
public:
    bool Init() override { return true; }
    // Drops cached clips that nothing plays.
    static void CleanUp();

    // Switches and volumes applied to every source (the options write them through).
    static bool MusicEnabled() { return musicEnabled_; }
    static void SetMusicEnabled(bool v) { musicEnabled_ = v; }
    static bool SoundEnabled() { return soundEnabled_; }
    static void SetSoundEnabled(bool v) { soundEnabled_ = v; }
    static float MusicVolume() { return musicVolume_; }
    static void SetMusicVolume(float v) { musicVolume_ = v; }
    static float SoundVolume() { return soundVolume_; }
    static void SetSoundVolume(float v) { soundVolume_ = v; }

    // Plays a sound of a group ("Effects", "window_open"). Until clips and pooled sources land, each request
    // made while sounds are on is only recorded as group + "/" + name.
    static void PlaySoundInGroup(const std::string& group, const std::string& name) {
        if (soundEnabled_) playedSounds_.push_back(group + "/" + name);
    }
    static const std::vector<std::string>& PlayedSounds() { return playedSounds_; }
    static void ClearPlayedSounds() { playedSounds_.clear(); }

private:
    static inline bool musicEnabled_ = true;
    static inline bool soundEnabled_ = true;
    static inline float musicVolume_ = 1;
    static inline float soundVolume_ = 1;
    static inline std::vector<std::string> playedSounds_;
};
