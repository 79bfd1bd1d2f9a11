/*
 * Holds the play state that the mixer reads: a phase, the playing and paused flags, and a mark for
 * a fresh start. Calls here only change that state or hand a cut voice to the mixer; samples are
 * produced later, when the mixer runs.
 */
#include "AudioSource.h"

#include <algorithm>
#include <cmath>

#include "AudioMixer.h"
#include "platform/engine/objects/ComponentRegistry.h"

namespace engine {

AudioSource::AudioSource() { AudioMixer::Instance().Register(this); }
AudioSource::~AudioSource() { AudioMixer::Instance().Unregister(this); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Must precede the new clip, since the fade takes the old clip and position from this source.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (phase_ >= clip_->samples() * kPhaseUnit) phase_ = 0;
    // Calling Play on a sounding source neither restarts it nor breaks its gain ramp.
    if (!isPlaying()) fresh_ = true;
    playing_ = true;
    paused_ = false;
    AudioMixer::Instance().EnsureDriver();
}

void AudioSource::Pause() {
    if (isPlaying()) AudioMixer::Instance().FadeOut(*this);
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    fresh_ = true;
}

void AudioSource::Stop() {
    // FadeOut copies the position, so it has to run before Rewind clears it.
    if (isPlaying()) AudioMixer::Instance().FadeOut(*this);
    Rewind();
}

void AudioSource::Rewind() {
    playing_ = paused_ = false;
    phase_ = 0;
}

float AudioSource::time() const {
    return clip_ ? static_cast<float>(static_cast<double>(phase_) / kPhaseUnit / clip_->frequency()) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    SetTimeSamples(static_cast<int>(std::floor(seconds * clip_->frequency())));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    // Seeking to the very end is allowed; Play then starts over from 0.
    const std::int64_t frame = samples < 0 ? 0 : std::min<std::int64_t>(samples, clip_->samples());
    phase_ = frame * kPhaseUnit;
}

QM_COMPONENT(AudioSource, "AudioSource");
QM_COMPONENT(AudioListener, "AudioListener");

}  // namespace engine
