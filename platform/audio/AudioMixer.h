#pragma once
// The headless mixer: each frame it mixes that frame's unscaled time of every playing source into a 48 kHz
// stereo float block. Other clip rates are resampled linearly; a volume change ramps across the block; a
// muted source keeps its position. A limiter on the master bus keeps every sample under kCeiling: its gain
// drops at once to what the loudest frame allows and recovers over kReleaseSeconds, so a loud moment is
// turned down rather than clipped. The block is preallocated: mixing allocates nothing, takes no lock and
// reads no file; a source stopped while it sounds fades out over a few milliseconds. A sink set by the host receives
// every block (to write it or play it).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;
class Behaviour;

class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxBlockFrames = kSampleRate;  // longer frames are mixed as several blocks
    static constexpr float kCeiling = 0.84f;             // about -1.5 dBFS: 16-bit output stays under -1 dBFS
    static constexpr float kReleaseSeconds = 0.12f;      // how fast the limiter's gain comes back
    // A source stopped or paused while sounding fades out over these frames (5 ms) instead of cutting.
    static constexpr int kStopFadeFrames = kSampleRate / 200;
    static constexpr std::size_t kMaxFades = 64;  // more stops at once than this cut

    static AudioMixer& Instance();

    // Mixes `seconds` of output; the fraction of a sample frame left over is carried to the next call.
    void MixSeconds(double seconds);
    // Mixes exactly `frames` sample frames.
    void Mix(int frames);

    // The last mixed block: BlockFrames() frames of interleaved left/right samples.
    const float* Block() const { return block_.data(); }
    int BlockFrames() const { return blockFrames_; }
    std::int64_t FramesMixed() const { return framesMixed_; }

    // The limiter is on unless switched off (benchmarks compare with it off).
    void SetLimiter(bool on) { limiter_ = on; }
    bool Limiter() const { return limiter_; }
    // The limiter's gain after the last block: 1 when nothing was turned down.
    float LimiterGain() const { return limiterGain_; }

    using Sink = std::function<void(const float* samples, int frames)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }

    // Sources register themselves while they exist.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // Makes the object that mixes once per frame in the running application, when it has none yet.
    void EnsureDriver();
    // The rest of a sounding source's clip from its position, faded out from its last gain over the next
    // kStopFadeFrames: called as the source stops or pauses.
    void FadeOut(const AudioSource& source);

private:
    AudioMixer();
    void MixBlock(int frames);
    static void MixSource(AudioSource& s, float* out, int frames);
    void Limit(float* out, int frames);
    void MixFades(float* out, int frames);

    struct Fade {
        std::shared_ptr<const AudioClip> clip;
        std::int64_t phase = 0;  // as AudioSource's
        float gain = 0;          // at the stop
        int left = 0;            // frames of the fade still to mix
        bool loop = false;
    };
    std::vector<Fade> fades_;

    std::vector<float> block_;
    int blockFrames_ = 0;
    std::int64_t framesMixed_ = 0;
    double carry_ = 0;
    bool limiter_ = true;
    float limiterGain_ = 1;
    std::vector<AudioSource*> sources_;
    Sink sink_;
    Ref<Behaviour> driver_;
};

}  // namespace engine
