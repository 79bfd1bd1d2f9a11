#include "AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "AudioSource.h"
#include "platform/engine/Application.h"

namespace engine {
namespace {
class AudioMixerDriver : public Behaviour {
protected:
    // After every Update and routine of the frame, so that the block hears the frame's volume changes.
    void LateUpdate() override { AudioMixer::Instance().MixSeconds(Time::unscaledDeltaTime()); }
};
}  // namespace

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() {
    block_.assign(static_cast<std::size_t>(kMaxBlockFrames) * kChannels, 0.f);
    sources_.reserve(256);
}

void AudioMixer::Register(AudioSource* source) {
    sources_.push_back(source);
}

void AudioMixer::Unregister(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    *it = sources_.back();
    sources_.pop_back();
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
    carry_ = std::max(0.0, carry_ - whole);
    Mix(static_cast<int>(whole));
}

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
    blockFrames_ = frames;
    framesMixed_ += frames;
}

void AudioMixer::MixSource(AudioSource& s, float* out, int frames) {
    const AudioClip* clip = s.clip_.get();
    const std::int64_t len = clip ? clip->samples() : 0;
    if (len <= 0) {
        s.Stop();
        return;
    }
    const float target = s.mute_ ? 0.f : s.volume_ * AudioListener::volume;
    const float g0 = s.mixedGain_;
    const float dg = (target - g0) / static_cast<float>(frames);
    s.mixedGain_ = target;
    const bool silent = g0 == 0.f && target == 0.f;
    const int ch = clip->channels();
    const float* data = clip->data();
    const double step = static_cast<double>(clip->frequency()) / kSampleRate;

    if (step == 1.0) {
        std::int64_t pos = static_cast<std::int64_t>(s.position_);
        int i = 0;
        while (i < frames) {
            if (pos >= len) {
                if (!s.loop) {
                    s.Stop();
                    return;
                }
                pos = 0;
            }
            const int run = static_cast<int>(std::min<std::int64_t>(frames - i, len - pos));
            if (!silent) {
                const float* src = data + pos * ch;
                float* dst = out + static_cast<std::ptrdiff_t>(i) * kChannels;
                const float gBase = g0 + dg * static_cast<float>(i + 1);
                if (ch == 2) {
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
        s.position_ = static_cast<double>(pos);
        return;
    }

    double pos = s.position_;
    const double dlen = static_cast<double>(len);
    for (int i = 0; i < frames; ++i) {
        if (pos >= dlen) {
            if (!s.loop) {
                s.Stop();
                return;
            }
            pos = std::fmod(pos, dlen);
        }
        if (!silent) {
            const std::int64_t i0 = static_cast<std::int64_t>(pos);
            std::int64_t i1 = i0 + 1;
            if (i1 >= len) i1 = s.loop ? 0 : i0;
            const float f = static_cast<float>(pos - static_cast<double>(i0));
            const float g = g0 + dg * static_cast<float>(i + 1);
            const float l0 = data[i0 * ch], l1 = data[i1 * ch];
            const float l = l0 + (l1 - l0) * f;
            float r = l;
            if (ch == 2) {
                const float r0 = data[i0 * ch + 1], r1 = data[i1 * ch + 1];
                r = r0 + (r1 - r0) * f;
            }
            out[2 * i] += l * g;
            out[2 * i + 1] += r * g;
        }
        pos += step;
    }
    s.position_ = pos;
}

}  // namespace engine
