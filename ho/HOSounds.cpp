#include "HOSounds.h"

#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"

void HOSounds::Play(const std::string& name) { PlayTracked(name); }

SoundObjectReference HOSounds::PlayTracked(const std::string& name) {
    OnPlayed.Raise(name);
    auto* audio = AudioManager::Instance();
    return audio ? audio->PlaySoundInGroup("Effects", name) : SoundObjectReference();
}
