/*
 * Both shorter forms end in the fading PlayTracked, where a fade of zero or less passes the fade
 * flag as off and a missing audio manager yields an empty reference.
 */
#include "HOSounds.h"

#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"

void HOSounds::Play(const std::string& name) { PlayTracked(name); }

SoundObjectReference HOSounds::PlayTracked(const std::string& name) { return PlayTracked(name, 0); }

SoundObjectReference HOSounds::PlayTracked(const std::string& name, float fadeSeconds) {
    OnPlayed.Raise(name);
    auto* audio = AudioManager::Instance();
    return audio ? audio->PlaySoundInGroup("Effects", name, fadeSeconds > 0, fadeSeconds) : SoundObjectReference();
}
