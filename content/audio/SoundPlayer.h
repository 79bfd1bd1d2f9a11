#pragma once
// Plays one sound while it exists: a sound of the manager's groups, or a clip of its own.
#include <memory>
#include <string>

#include "content/audio/AudioManager.h"
#include "content/audio/SoundObjectReference.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/serial/Serial.h"

class SoundPlayer : public SceneBehaviourEx {
public:
    std::string SoundGroupName;
    std::string SoundName;
    bool UseFade = true;
    float TimeFadeIn = 1;   // seconds
    float TimeFadeOut = 1;  // seconds
    bool autoPlay = true;
    bool autoStop = true;
    std::string audioClip;  // resource path of an own clip; empty: the group's sound
    bool loop = false;

    void Play();
    void StopSound();
    const SoundObjectReference& soundObject() const { return soundObject_; }

    static void Describe(engine::Schema<SoundPlayer>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnSoundVolumeChanged();
    SoundObjectReference soundObject_;
    std::shared_ptr<AudioManager::Sound> ownSound_;
    engine::Connection volumeConnection_{};
};
