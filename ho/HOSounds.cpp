#include "HOSounds.h"

#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"

void HOSounds::Play(const std::string& name) {
    OnPlayed.Raise(name);
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", name);
}
