#include "AudioSource.h"

#include <cmath>

#include "AudioMixer.h"
#include "platform/engine/ComponentRegistry.h"

namespace engine {

AudioSource::AudioSource() { AudioMixer::Instance().Register(this); }
AudioSource::~AudioSource() { AudioMixer::Instance().Unregister(this); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (position_ >= static_cast<double>(clip_->samples())) position_ = 0;
    if (!isPlaying()) mixedGain_ = mute_ ? 0.f : volume_ * AudioListener::volume;
    playing_ = true;
    paused_ = false;
    AudioMixer::Instance().EnsureDriver();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    mixedGain_ = mute_ ? 0.f : volume_ * AudioListener::volume;
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    position_ = 0;
}

float AudioSource::time() const {
    return clip_ ? static_cast<float>(position_ / clip_->frequency()) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    SetTimeSamples(static_cast<int>(std::floor(seconds * clip_->frequency())));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    position_ = samples < 0 ? 0 : (samples > clip_->samples() ? static_cast<double>(clip_->samples()) : samples);
}

QM_COMPONENT(AudioSource, "AudioSource");
QM_COMPONENT(AudioListener, "AudioListener");

}  // namespace engine
