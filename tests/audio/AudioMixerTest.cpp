// The mixer read sample by sample: gains, ramps, mute, sums, resampling, loop and end of clip; clip decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;

namespace {

std::shared_ptr<AudioClip> Constant(float value, int frames, int rate = 48000, int channels = 1) {
    return AudioClip::Create("const", channels, rate,
                             std::vector<float>(static_cast<std::size_t>(frames) * channels, value));
}

// The sums are read as mixed: the master limiter, which would turn the loudest of them down, is off here
// except where a test looks at it.
class Mixer : public qmtest::AppTest {
protected:
    Mixer() { AudioMixer::Instance().SetLimiter(false); }
    ~Mixer() override { AudioMixer::Instance().SetLimiter(true); }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, float volume = 1, bool loop = false) {
        auto* s = GameObject::Create("S")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        s->SetVolume(volume);
        s->loop = loop;
        return s;
    }
    static const float* Block() { return AudioMixer::Instance().Block(); }
    static int BlockFrames() { return AudioMixer::Instance().BlockFrames(); }
};

TEST_F(Mixer, GainMuteAndSumsOnTheMixedSamples) {
    auto* a = Source(Constant(0.8f, 48000 * 4), 0.5f);
    a->Play();
    Frames(1);
    ASSERT_EQ(BlockFrames(), 800);
    for (int i : {0, 399, 799}) {
        EXPECT_FLOAT_EQ(Block()[2 * i], 0.4f) << i;
        EXPECT_FLOAT_EQ(Block()[2 * i + 1], 0.4f) << i;
    }

    auto* b = Source(Constant(0.1f, 48000 * 4, 48000, 2), 1.f);
    b->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(Block()[0], 0.5f);
    EXPECT_FLOAT_EQ(Block()[1599], 0.5f);

    // Muted: the first block ramps down, the next ones are silent while the position moves on.
    a->SetMute(true);
    b->SetMute(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Block()[1598], 0.f);
    const int before = a->timeSamples();
    Frames(1);
    for (int i = 0; i < 1600; ++i) ASSERT_EQ(Block()[i], 0.f) << i;
    EXPECT_EQ(a->timeSamples(), before + 800);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(Mixer, VolumeChangesRampAcrossTheBlock) {
    auto* s = Source(Constant(1.f, 48000 * 4), 1.f);
    s->Play();
    Frames(1);
    s->SetVolume(0.f);
    Frames(1);
    EXPECT_NEAR(Block()[0], 1.f - 1.f / 800, 1e-5);
    EXPECT_NEAR(Block()[2 * 399], 0.5f, 1e-5);
    EXPECT_NEAR(Block()[2 * 799], 0.f, 1e-5);
    for (int i = 1; i < 800; ++i) ASSERT_LT(Block()[2 * i], Block()[2 * (i - 1)]) << i;
}

TEST_F(Mixer, A44100ClipOf44100SamplesPlaysForOneSecond) {
    auto* s = Source(Constant(1.f, 44100, 44100));
    std::int64_t sounding = 0;
    AudioMixer::Instance().SetSink([&](const float* samples, int n) {
        for (int i = 0; i < n; ++i)
            if (samples[2 * i] != 0.f) ++sounding;
    });
    s->Play();
    Frames(59);
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    AudioMixer::Instance().SetSink(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(sounding, 48000);
}

TEST_F(Mixer, OtherRatesAreInterpolatedBetweenNeighbours) {
    // 24 kHz, left 0 1 0 1 ..., right 1 0 1 0 ...: every second mixed frame falls half-way.
    std::vector<float> data;
    for (int i = 0; i < 2400; ++i) {
        data.push_back(static_cast<float>(i % 2));
        data.push_back(static_cast<float>(1 - i % 2));
    }
    Source(AudioClip::Create("alt", 2, 24000, data))->Play();
    Frames(1);
    for (int i = 0; i < 8; ++i) {
        const float left = i % 2 ? 0.5f : static_cast<float>((i / 2) % 2);
        EXPECT_FLOAT_EQ(Block()[2 * i], left) << i;
        EXPECT_FLOAT_EQ(Block()[2 * i + 1], i % 2 ? 0.5f : 1.f - left) << i;
    }
}

TEST_F(Mixer, NonLoopingEndsAtItsLastSampleAndLoopingWraps) {
    std::vector<float> ramp(1000);
    for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<float>(i + 1) / 1000;
    auto* once = Source(AudioClip::Create("ramp", 1, 48000, ramp));
    once->Play();
    Frames(1);
    EXPECT_TRUE(once->isPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(Block()[2 * 199], 1.f);  // sample 1000 of 1000
    EXPECT_FLOAT_EQ(Block()[2 * 200], 0.f);
    EXPECT_FALSE(once->isPlaying());

    auto* looped = Source(AudioClip::Create("ramp", 1, 48000, ramp), 1, true);
    looped->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(Block()[2 * 199], 1.f);
    EXPECT_FLOAT_EQ(Block()[2 * 200], 0.001f);  // back at the first sample
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_EQ(looped->timeSamples(), 600);
}

// A 22.05 kHz loop (the shipped music's rate) wraps without a gap: the interpolation runs from its last
// sample to its first, and a second pass reads exactly as the first.
TEST_F(Mixer, AResampledLoopWrapsSampleExact) {
    constexpr int kLen = 2205;  // a tenth of a second
    std::vector<float> saw(kLen);
    for (int i = 0; i < kLen; ++i) saw[i] = static_cast<float>(i % 441) / 441.f - 0.5f;
    Source(AudioClip::Create("saw", 1, 22050, saw), 1, true)->Play();
    std::vector<float> mixed;
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        for (int i = 0; i < BlockFrames(); ++i) mixed.push_back(Block()[2 * i]);
    }
    // Mixed frame j reads clip position j * 22050 / 48000; a tenth of a second is 4800 mixed frames.
    for (int j = 4790; j < 4810; ++j) {
        const double at = static_cast<double>(j) * 22050.0 / 48000.0;
        const int i0 = static_cast<int>(at) % kLen, i1 = (i0 + 1) % kLen;
        const double f = at - static_cast<double>(static_cast<int>(at));
        EXPECT_NEAR(mixed[j], saw[i0] + (saw[i1] - saw[i0]) * f, 1e-4) << j;
    }
    for (int j = 0; j < 4800 * 2; ++j) ASSERT_NEAR(mixed[j + 4800], mixed[j], 1e-4) << j;
}

// The master limiter: loud sums come out under the ceiling at once, the gain comes back when they end,
// and a mix that never reaches the ceiling passes untouched.
TEST_F(Mixer, TheLimiterKeepsEverySampleUnderTheCeiling) {
    auto& mixer = AudioMixer::Instance();
    mixer.SetLimiter(true);
    auto* quiet = Source(Constant(0.3f, 48000 * 4), 1, true);
    quiet->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(Block()[0], 0.3f) << "under the ceiling: untouched";
    EXPECT_FLOAT_EQ(mixer.LimiterGain(), 1.f);

    std::vector<float> burst(4800);
    for (int i = 0; i < 4800; ++i) burst[i] = (i % 2 ? 1.f : -1.f) * 0.9f;
    for (int k = 0; k < 3; ++k) Source(AudioClip::Create("burst", 1, 48000, burst))->Play();
    float loudest = 0;
    for (int f = 0; f < 8; ++f) {
        Frames(1);
        for (int i = 0; i < 2 * BlockFrames(); ++i) loudest = std::max(loudest, std::fabs(Block()[i]));
    }
    EXPECT_LE(loudest, AudioMixer::kCeiling + 1e-6f);
    EXPECT_GT(loudest, AudioMixer::kCeiling * 0.99f) << "turned down to the ceiling, not below it";
    // The bursts have ended: the quiet voice comes back to full level within a second.
    EXPECT_LT(Block()[0], 0.3f);
    Frames(60);
    EXPECT_NEAR(Block()[0], 0.3f, 1e-3);
    EXPECT_NEAR(mixer.LimiterGain(), 1.f, 1e-3);
}

TEST_F(Mixer, PauseKeepsThePositionAndStopRewinds) {
    auto* s = Source(Constant(0.5f, 48000 * 4));
    s->Play();
    Frames(30);
    s->Pause();
    Frames(10);
    EXPECT_FLOAT_EQ(Block()[0], 0.f);
    EXPECT_EQ(s->timeSamples(), 24000);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->UnPause();
    Frames(1);
    EXPECT_FLOAT_EQ(Block()[0], 0.5f);
    s->Stop();
    EXPECT_EQ(s->timeSamples(), 0);
}

// A stop or a pause of a sounding voice fades it out over a few milliseconds: no step between neighbouring
// samples is larger than the fade's, and nothing is left after it. A voice that played to its end has nothing
// to fade.
TEST_F(Mixer, AStopOrAPauseFadesTheVoiceOutInsteadOfCuttingIt) {
    for (const bool pause : {false, true}) {
        auto* s = Source(Constant(0.5f, 48000 * 4), 1, true);
        s->Play();
        Frames(2);
        ASSERT_FLOAT_EQ(Block()[2 * 799], 0.5f);
        if (pause)
            s->Pause();
        else
            s->Stop();
        EXPECT_FALSE(s->isPlaying());
        Frames(1);
        float last = 0.5f, biggestStep = 0;
        for (int i = 0; i < BlockFrames(); ++i) {
            biggestStep = std::max(biggestStep, std::fabs(Block()[2 * i] - last));
            last = Block()[2 * i];
        }
        EXPECT_GT(Block()[2 * 10], 0.45f) << pause;
        EXPECT_LE(biggestStep, 0.5f / AudioMixer::kStopFadeFrames + 1e-5f) << pause;
        EXPECT_FLOAT_EQ(Block()[2 * AudioMixer::kStopFadeFrames], 0.f) << pause;
        EXPECT_FLOAT_EQ(Block()[2 * 799], 0.f) << pause;
        s->Stop();
        Frames(1);
    }
    auto* once = Source(Constant(0.5f, 800));
    once->Play();
    Frames(1);
    EXPECT_FALSE(once->isPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(Block()[0], 0.f) << "played out: no fade of what is not there";
}

TEST_F(Mixer, WrittenWavReadsBackAndBadFilesAreRefused) {
    const std::string wav = data_ / "mix.wav";
    {
        engine::WavFileWriter out;
        std::string error;
        ASSERT_TRUE(out.Open(wav, 48000, 2, error)) << error;
        std::vector<float> block(1600, 0.25f);
        out.Write(block.data(), 800);
    }
    std::string error;
    auto clip = AudioClip::LoadFile(wav, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 800);
    EXPECT_FLOAT_EQ(clip->data()[1599], 0.25f);

    // The play's music decodes to exactly the frames it was written with: its loop wraps on the beat.
    auto ogg = AudioClip::LoadFile(engine::Paths::ResourcesPath() + "/Audio/ho_theme.ogg", error);
    ASSERT_NE(ogg, nullptr) << error;
    EXPECT_EQ(ogg->frequency(), 22050);
    EXPECT_EQ(ogg->samples(), 4 * 22050);

    // A header promising more frames than the file holds, text, and nothing.
    std::string bytes;
    {
        std::ifstream in(wav, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(data_ / "short.wav", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(data_ / "text.wav") << "not a sound at all";
    for (const char* name : {"short.wav", "text.wav", "missing.wav"}) {
        error.clear();
        EXPECT_EQ(AudioClip::LoadFile(data_ / name, error), nullptr) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

}  // namespace
