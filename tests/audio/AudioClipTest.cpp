// Clips decoded from memory: the same as from a file, absurd claimed lengths refused before any buffer is
// taken, and the audio fuzz target's corpus replayed (the seeds must decode).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/AudioFuzz.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"

using engine::AudioClip;

namespace {

// A FLAC stream of only its header, whose stream information claims `frames` frames of 48 kHz stereo.
std::string FlacClaiming(std::uint64_t frames) {
    const std::uint64_t bits =
        (std::uint64_t{48000} << 44) | (std::uint64_t{1} << 41) | (std::uint64_t{15} << 36) | frames;
    std::string out = "fLaC";
    out += std::string("\x80\x00\x00\x22", 4);  // the last metadata block: stream information, 34 bytes
    out += std::string("\x10\x00\x10\x00", 4);  // block sizes
    out += std::string(6, '\0');                // frame sizes unknown
    for (int i = 7; i >= 0; --i) out += static_cast<char>((bits >> (8 * i)) & 0xff);
    out += std::string(16, '\0');  // no checksum of the samples
    return out;
}

TEST(AudioClipBytes, DecodeAsTheFileDoes) {
    const std::string file = engine::Paths::ResourcesPath() + "/Audio/ho_theme.ogg";
    std::string error;
    const auto fromFile = AudioClip::LoadFile(file, error);
    ASSERT_NE(fromFile, nullptr) << error;
    const auto fromBytes = AudioClip::LoadBytes(*engine::files::ReadAll(file), "ho_theme.ogg", error);
    ASSERT_NE(fromBytes, nullptr) << error;
    EXPECT_EQ(fromBytes->name(), "ho_theme");
    EXPECT_EQ(fromBytes->samples(), fromFile->samples());
    EXPECT_EQ(fromBytes->channels(), fromFile->channels());
    EXPECT_EQ(0, std::memcmp(fromBytes->data(), fromFile->data(),
                             sizeof(float) * std::size_t(fromFile->samples() * fromFile->channels())));
}

TEST(AudioClipBytes, AbsurdClaimedLengthsAreRefusedBeforeTheirBuffer) {
    // 42 bytes claiming days of sound (a buffer of hundreds of gigabytes); just past the bound; empty.
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {{FlacClaiming(std::uint64_t{1} << 35), "too long"},
                 {FlacClaiming(std::uint64_t(AudioClip::kMaxSamples / 2 + 1)), "too long"},
                 {"", "clip.flac: "}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::LoadBytes(c.bytes, "clip.flac", error), nullptr) << c.reason;
        EXPECT_NE(error.find("clip.flac"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClipBytes, EveryFuzzCorpusInputIsHandledAndTheSeedsDecode) {
    namespace fs = std::filesystem;
    int seeds = 0;
    for (const auto& e : fs::directory_iterator(qmtest::FixturePath("fuzz/fuzz_audio"))) {
        if (!e.is_regular_file()) continue;
        const auto bytes = *engine::files::ReadAll(e.path().string());
        EXPECT_TRUE(fuzz_audio::RunAudio(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << e.path();
        if (e.path().filename().string().rfind("seed-", 0) != 0) continue;
        ++seeds;
        std::string error;
        EXPECT_NE(AudioClip::LoadBytes(bytes, e.path().filename().string(), error), nullptr) << error;
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
