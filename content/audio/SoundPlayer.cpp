/*
 * Plays a sound for a scene object, either from a clip path wrapped in a Sound of its own or by
 * group and name through the manager; the path wins when both are set. soundObject_ holds a handle
 * to the latest voice, and stopping, volume changes and destruction go through it, doing nothing
 * once that voice is freed. The component's own Sound can die before the voice, so OnDestroyed has
 * to detach the two. The preloader's methods just keep track of its current instance.
 */
#include "content/audio/SoundPlayer.h"

#include "content/audio/SoundObject.h"
#include "content/audio/SoundsPreloader.h"
#include "content/bundles/BasaltLoadableResources.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/ComponentRegistry.h"

void SoundPlayer::Start() {
    if (autoPlay) Play();
}

void SoundPlayer::Play() {
    AudioManager* mgr = AudioManager::Instance();
    if (!audioClip.empty()) {
        // Built on the first play and reused, so later changes to audioClip or loop do not reach
        // it.
        if (!ownSound_) {
            // The name is the part after the last slash: "a/b/click" gives "click", while path
            // keeps the whole string.
            auto slash = audioClip.find_last_of('/');
            ownSound_ = std::make_shared<AudioManager::Sound>(
                slash == std::string::npos ? audioClip : audioClip.substr(slash + 1), AudioManager::SoundType::SoundFX);
            ownSound_->path = audioClip;
            ownSound_->loop = loop;
        }
        soundObject_ = ownSound_->Play(UseFade, TimeFadeIn);
        // Connected once however often Play runs. The lambda captures `this`, so OnDestroyed must
        // remove it.
        if (!volumeConnection_)
            volumeConnection_ = AudioManager::OnSoundVolumeChanged.Add([this] { OnSoundVolumeChanged(); });
        return;
    }
    if (mgr && !SoundGroupName.empty() && !SoundName.empty())
        soundObject_ = mgr->PlaySoundInGroup(SoundGroupName, SoundName, UseFade, TimeFadeIn);
}

void SoundPlayer::OnSoundVolumeChanged() {
    AudioManager* mgr = AudioManager::Instance();
    if (mgr && ownSound_ && soundObject_.IsAlive())
        ownSound_->SetVolume(mgr->VoiceVolume(AudioManager::SoundType::SoundFX));
}

void SoundPlayer::StopSound() {
    SoundObject* voice = soundObject_.Reference();
    if (!voice) return;
    if (UseFade)
        voice->Stop(TimeFadeOut);
    else
        voice->Stop();
}

void SoundPlayer::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (volumeConnection_) AudioManager::OnSoundVolumeChanged.Remove(volumeConnection_);
    volumeConnection_ = {};
    // Stopping comes before the detaching below: a voice that is fading out is still alive and
    // must forget the sound, while one freed at once has already emptied the handle.
    if (!InstancesManager::Exited && autoStop) StopSound();
    // Our own sound goes with us: a voice still playing it must not keep pointing at it.
    if (SoundObject* voice = soundObject_.Reference(); voice && ownSound_ && voice->GetSound() == ownSound_.get())
        voice->ForgetSound();
}

void SoundsPreloader::OnCreate() {
    SceneBehaviourEx::OnCreate();
    instance_ = this;
}

void SoundsPreloader::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // If a newer preloader has taken over, the old one's destruction must not clear it.
    if (instance_.Get() == this) instance_.Reset();
}

QM_COMPONENT(SoundPlayer, "SoundPlayer");
QM_COMPONENT(SoundsPreloader, "SoundsPreloader");

void SoundPlayer::Describe(engine::Schema<SoundPlayer>& s) {
    s.Field("SoundGroupName", &SoundPlayer::SoundGroupName)
        .Field("SoundName", &SoundPlayer::SoundName)
        .Field("UseFade", &SoundPlayer::UseFade)
        .Field("TimeFadeIn", &SoundPlayer::TimeFadeIn)
        .Field("TimeFadeOut", &SoundPlayer::TimeFadeOut)
        .Field("autoPlay", &SoundPlayer::autoPlay)
        .Field("autoStop", &SoundPlayer::autoStop)
        .Field("audioClip", &SoundPlayer::audioClip)
        .Field("loop", &SoundPlayer::loop);
}
