#pragma once
// The headless mixer: each frame it mixes that frame's unscaled time of every playing source into a 48 kHz
// stereo float block. Other clip rates are resampled linearly; a volume change ramps across the block; a
// muted source keeps its position. The block is preallocated: mixing allocates nothing, takes no lock and
// reads no file. A sink set by the host receives every block (to write it or play it).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Ref.h"

namespace engine {

class AudioSource;
class Behaviour;

class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxBlockFrames = kSampleRate;  // longer frames are mixed as several blocks

    static AudioMixer& Instance();

    // Mixes `seconds` of output; the fraction of a sample frame left over is carried to the next call.
    void MixSeconds(double seconds);
    // Mixes exactly `frames` sample frames.
    void Mix(int frames);

    // The last mixed block: BlockFrames() frames of interleaved left/right samples.
    const float* Block() const { return block_.data(); }
    int BlockFrames() const { return blockFrames_; }
    std::int64_t FramesMixed() const { return framesMixed_; }

    using Sink = std::function<void(const float* samples, int frames)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }

    // Sources register themselves while they exist.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // Makes the object that mixes once per frame in the running application, when it has none yet.
    void EnsureDriver();

private:
    AudioMixer();
    void MixBlock(int frames);
    static void MixSource(AudioSource& s, float* out, int frames);

    std::vector<float> block_;
    int blockFrames_ = 0;
    std::int64_t framesMixed_ = 0;
    double carry_ = 0;
    std::vector<AudioSource*> sources_;
    Sink sink_;
    Ref<Behaviour> driver_;
};

}  // namespace engine
