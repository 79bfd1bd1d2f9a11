// The mixer read sample by sample: gains, ramps, mute, sums, resampling, loop and end of clip; clip decoding.
#include <gtest/gtest.h>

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

class Mixer : public qmtest::AppTest {
protected:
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

    auto ogg = AudioClip::LoadFile(engine::Paths::ResourcesPath() + "/Audio/town_1.ogg", error);
    ASSERT_NE(ogg, nullptr) << error;
    EXPECT_EQ(ogg->frequency(), 22050);
    EXPECT_NEAR(ogg->length(), 4.f, 0.05f);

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
