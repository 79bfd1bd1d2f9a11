/*
 * Sums the playing sources into one stereo block and lets voices that were just cut short ring on
 * for a few milliseconds. Once a frame the driver component passes in the elapsed time, MixSeconds
 * turns it into whole sample frames, Mix cuts those into blocks, and MixBlock adds sources, then
 * fades, then limits the sum. Position and last gain live in each source, and the mixer reads and
 * advances them directly. The lists of sources and fades have no lock, so mixing and source calls
 * belong on one thread.
 */
#include "AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "AudioClip.h"
#include "AudioSource.h"
#include "platform/engine/scenes/Application.h"

namespace engine {
namespace {
class AudioMixerDriver : public Behaviour {
protected:
    // After every Update and routine of the frame, so that the block hears the frame's volume changes.
    void LateUpdate() override { AudioMixer::Instance().MixSeconds(Time::unscaledDeltaTime()); }
};
}  // namespace

// Built on first use, so a source's constructor can register whatever the order of static
// initialisation.
AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() {
    block_.assign(static_cast<std::size_t>(kMaxBlockFrames) * kChannels, 0.f);
    sources_.reserve(256);
    fades_.reserve(kMaxFades);
}

void AudioMixer::FadeOut(const AudioSource& s) {
    const AudioClip* clip = s.clip_.get();
    // A fresh source has not been mixed since it started and a zero gain was not heard, so neither
    // leaves a sound to fade. The size check also keeps push_back within the capacity reserved by
    // the constructor.
    if (!clip || s.fresh_ || s.mixedGain_ <= 0.f || fades_.size() >= kMaxFades) return;
    if (!s.loop && s.phase_ >= clip->samples() * AudioSource::kPhaseUnit) return;  // played to its end
    fades_.push_back({s.clip_, s.phase_, s.mixedGain_, kStopFadeFrames, s.loop});
}

void AudioMixer::MixFades(float* out, int frames) {
    constexpr std::int64_t unit = AudioSource::kPhaseUnit;
    for (Fade& f : fades_) {
        const AudioClip& clip = *f.clip;
        const std::int64_t len = clip.samples(), step = clip.frequency();
        const int ch = clip.channels();
        std::int64_t idx = f.phase / unit, rem = f.phase % unit;
        const int n = std::min(frames, f.left);
        for (int i = 0; i < n; ++i) {
            if (idx >= len) {
                if (!f.loop || len <= 0) break;
                idx %= len;
            }
            const std::int64_t next = idx + 1 < len ? idx + 1 : (f.loop ? 0 : idx);
            const float t = static_cast<float>(rem) / static_cast<float>(unit);
            // The ramp reaches exactly zero: with 240 frames left the first gets 239/240 of the
            // gain and the last 0. If a block ends after 100 frames, left becomes 140 and the next
            // block goes on at 139/240.
            const float g = f.gain * static_cast<float>(f.left - i - 1) / static_cast<float>(kStopFadeFrames);
            const float* a0 = clip.data() + idx * ch;
            const float* a1 = clip.data() + next * ch;
            const float l = a0[0] + (a1[0] - a0[0]) * t;
            const float r = ch == 2 ? a0[1] + (a1[1] - a0[1]) * t : l;
            out[2 * i] += l * g;
            out[2 * i + 1] += r * g;
            rem += step;
            while (rem >= unit) {
                rem -= unit;
                ++idx;
            }
        }
        f.phase = idx * unit + rem;
        f.left = idx >= len && !f.loop ? 0 : f.left - n;
    }
    std::erase_if(fades_, [](const Fade& f) { return f.left <= 0; });
}

void AudioMixer::Register(AudioSource* source) { sources_.push_back(source); }

// The last entry fills the gap, so nothing is shifted; the order of the sources carries no
// meaning.
void AudioMixer::Unregister(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    *it = sources_.back();
    sources_.pop_back();
    if (sources_.empty()) fades_.clear();  // the scene of every voice has gone: so has what they faded
}

void AudioMixer::EnsureDriver() {
    if (driver_) return;
    auto* app = Application::Current();
    if (!app) return;
    GameObject* go = GameObject::Create("AudioMixer");
    if (!go) return;
    GameObject::DontDestroyOnLoad(go);
    driver_ = Ref<Behaviour>(go->AddComponent<AudioMixerDriver>());
    carry_ = 0;
}

void AudioMixer::MixSeconds(double seconds) {
    if (seconds <= 0) return;
    carry_ += seconds * kSampleRate;
    // A frame of 1/60 s in single precision is 800.00006 sample frames: the tolerance keeps it at 800.
    const double whole = std::floor(carry_ + 1e-3);
    // The tolerance can round up: 799.9995 gives 800 whole frames and a remainder of -0.0005,
    // which is held at 0. Otherwise the fraction waits: 480.48 mixes 480 frames and carries 0.48.
    carry_ = std::max(0.0, carry_ - whole);
    Mix(static_cast<int>(whole));
}

// 100000 frames become blocks of 48000, 48000 and 4000. All reuse one buffer, so the sink must
// take its samples during the call; Block() afterwards shows just the 4000.
void AudioMixer::Mix(int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kMaxBlockFrames);
        MixBlock(n);
        if (sink_) sink_(block_.data(), n);
        frames -= n;
    }
}

void AudioMixer::MixBlock(int frames) {
    float* out = block_.data();
    std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.f);
    for (AudioSource* s : sources_)
        if (s->isPlaying()) MixSource(*s, out, frames);
    if (!fades_.empty()) MixFades(out, frames);
    // Runs last, because the ceiling must hold for the sum of sources and fades together.
    if (limiter_) Limit(out, frames);
    blockFrames_ = frames;
    framesMixed_ += frames;
}

void AudioMixer::Limit(float* out, int frames) {
    // One gain for both channels of a frame, set by the louder: the stereo picture holds while it acts.
    static const float release = 1.f - std::exp(-1.f / (kReleaseSeconds * static_cast<float>(kSampleRate)));
    float g = limiterGain_;
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float want = peak > kCeiling ? kCeiling / peak : 1.f;
        // The gain never exceeds what the current frame allows: a peak of 1.68 wants 0.5 and gets
        // it at once, giving 0.84. Going up, it closes a small share of the gap per frame, about
        // 63% after 5760 frames (0.12 s).
        g = want < g ? want : g + (want - g) * release;
        l *= g;
        r *= g;
    }
    // Kept between blocks, so a recovery continues where the last block left it.
    limiterGain_ = g;
}

void AudioMixer::MixSource(AudioSource& s, float* out, int frames) {
    const AudioClip* clip = s.clip_.get();
    const std::int64_t len = clip ? clip->samples() : 0;
    // A source with nothing to play is stopped here, so that isPlaying() turns false instead of
    // staying true forever.
    if (len <= 0) {
        s.Rewind();
        return;
    }
    const float target = s.mute_ ? 0.f : s.volume_ * AudioListener::volume;
    // A fresh source starts at full target gain; ramping from mixedGain_ would use the level of an
    // earlier playback.
    const float g0 = s.fresh_ ? target : s.mixedGain_;
    s.fresh_ = false;
    // Mix passes at least one frame, so the division is defined. Going from 0 to 0.8 over 800
    // frames adds 0.001 each; frame i uses i + 1 steps, so the last one lands on the target.
    const float dg = (target - g0) / static_cast<float>(frames);
    s.mixedGain_ = target;
    // Silence skips only the sample arithmetic; the position below still advances, which keeps a
    // muted source in time.
    const bool silent = g0 == 0.f && target == 0.f;
    const int ch = clip->channels();
    const float* data = clip->data();

    constexpr std::int64_t unit = AudioSource::kPhaseUnit;
    // Each output frame adds the clip's rate to the phase, which moves rate/48000 of a clip frame
    // only while the unit equals the mix rate.
    static_assert(unit == kSampleRate);
    if (clip->frequency() == kSampleRate) {
        std::int64_t pos = s.phase_ / unit;
        int i = 0;
        while (i < frames) {
            if (pos >= len) {
                if (!s.loop) {
                    s.Rewind();
                    return;
                }
                pos = 0;
            }
            // A run stops at the end of the block or of the clip, whichever is nearer: a looping
            // clip of 300 frames fills a block of 800 as 300, 300 and 200.
            const int run = static_cast<int>(std::min<std::int64_t>(frames - i, len - pos));
            if (!silent) {
                const float* src = data + pos * ch;
                float* dst = out + static_cast<std::ptrdiff_t>(i) * kChannels;
                // Counted from the start of the block, not of the run, so the ramp goes on
                // smoothly across a loop point.
                const float gBase = g0 + dg * static_cast<float>(i + 1);
                if (dg == 0.f && ch == 2) {  // the usual case: a steady gain over interleaved stereo
                    for (int j = 0; j < 2 * run; ++j) dst[j] += src[j] * g0;
                } else if (ch == 2) {
                    for (int j = 0; j < run; ++j) {
                        const float g = gBase + dg * static_cast<float>(j);
                        dst[2 * j] += src[2 * j] * g;
                        dst[2 * j + 1] += src[2 * j + 1] * g;
                    }
                } else {
                    for (int j = 0; j < run; ++j) {
                        const float v = src[j] * (gBase + dg * static_cast<float>(j));
                        dst[2 * j] += v;
                        dst[2 * j + 1] += v;
                    }
                }
            }
            i += run;
            pos += run;
        }
        s.phase_ = pos * unit;
        if (pos >= len && !s.loop) s.Rewind();  // its last sample is out: done, not one block later
        return;
    }

    // Linear interpolation between neighbouring clip frames; the position is a clip frame and a remainder in
    // 1/48000ths of a frame, so no division runs per sample.
    const std::int64_t step = clip->frequency();
    constexpr float inv = 1.f / static_cast<float>(unit);
    std::int64_t idx = s.phase_ / unit;
    std::int64_t rem = s.phase_ % unit;
    for (int i = 0; i < frames; ++i) {
        if (idx >= len) {
            if (!s.loop) {
                s.Rewind();
                return;
            }
            idx %= len;
        }
        if (!silent) {
            // The last frame blends into the first when looping; otherwise it is its own
            // neighbour, which avoids reading past the data.
            const std::int64_t next = idx + 1 < len ? idx + 1 : (s.loop ? 0 : idx);
            const float f = static_cast<float>(rem) * inv;
            const float g = g0 + dg * static_cast<float>(i + 1);
            const float* a0 = data + idx * ch;
            const float* a1 = data + next * ch;
            const float l = a0[0] + (a1[0] - a0[0]) * f;
            const float r = ch == 2 ? a0[1] + (a1[1] - a0[1]) * f : l;
            out[2 * i] += l * g;
            out[2 * i + 1] += r * g;
        }
        rem += step;
        // At 44100 the remainder goes 0, 44100, then 88200 - 48000 = 40200 with idx up by one. A
        // clip at 96000 passes through twice per output frame, hence a loop.
        while (rem >= unit) {
            rem -= unit;
            ++idx;
        }
    }
    s.phase_ = idx * unit + rem;
    if (idx >= len && !s.loop) s.Rewind();
}

}  // namespace engine
