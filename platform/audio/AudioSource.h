#pragma once
// A sound source: plays one clip into the mixer (AudioMixer) at its volume. A muted source keeps moving
// through its clip; a non-looping one stops by itself after its last sample. Disabling it stops it.
#include <cstdint>
#include <memory>

#include "AudioClip.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    bool loop = false;
    int priority = 128;  // 0 is the highest

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Stops the source and rewinds it.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool mute() const { return mute_; }
    void SetMute(bool m) { mute_ = m; }

    // From the current position (the start after Stop or the end of the clip); nothing without a clip.
    void Play();
    void Pause();
    void UnPause();
    // Stops and rewinds; a sounding voice fades out over the mixer's few milliseconds.
    void Stop();
    bool isPlaying() const { return playing_ && !paused_; }

    // The play position, in seconds and in sample frames of the clip.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const { return static_cast<int>(phase_ / kPhaseUnit); }
    void SetTimeSamples(int samples);

protected:
    // A disabled source falls silent at once, as its object goes (no fade outlives it).
    void OnDisable() override { Rewind(); }

private:
    friend class AudioMixer;
    void Rewind();  // stops and rewinds without a fade: the mixer at a clip's end, a disabled source
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    // The position in clip frames times the mix rate: one mixed frame adds the clip's rate, so resampling
    // never drifts.
    static constexpr std::int64_t kPhaseUnit = 48000;
    std::int64_t phase_ = 0;
    float mixedGain_ = 0;  // the gain at the end of the last mixed block
    bool fresh_ = false;   // (re)started since the last block: no ramp from an old gain
};

// Where the mix is heard from; one per scene. Its static volume scales every source.
class AudioListener : public Behaviour {
public:
    static inline float volume = 1;
};

// The audio configuration of the engine.
struct AudioConfiguration {
    int numRealVoices = 32;  // voices that can sound at once
    int sampleRate = 48000;
};

class AudioSettings {
public:
    static AudioConfiguration GetConfiguration() { return config_; }
    static void SetRealVoiceCount(int n) { config_.numRealVoices = n > 0 ? n : 1; }
    static void Reset() { config_ = {}; }

private:
    static inline AudioConfiguration config_;
};

}  // namespace engine
