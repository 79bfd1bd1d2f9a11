// What a player sees and hears of a demo play, read from the host's own outputs: the sound mix of a whole
// autoplay (no sample near full scale, the play's music without gaps, each find's chime where the log puts
// the find) and the differences play's divider on a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "ho/HOConstructor.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::WithSave;

constexpr int kRate = engine::AudioMixer::kSampleRate;
constexpr int kFrame = kRate / 60;  // mixed sample frames of one 60 fps frame

// Seconds into the mix of each log line matching `pattern` (its first group names the line).
std::vector<std::pair<std::string, double>> MixTimes(const std::string& log, const std::string& pattern) {
    std::vector<std::pair<std::string, double>> out;
    const std::regex re(pattern + R"( \(mix ([0-9.]+) s\))");
    for (std::sregex_iterator it(log.begin(), log.end(), re), end; it != end; ++it)
        out.emplace_back((*it)[1].str(), std::stod((*it)[2].str()));
    return out;
}

// Root mean square of samples [from, to) of one channel of interleaved stereo.
double Rms(const std::vector<float>& ch, std::int64_t from, std::int64_t to) {
    from = std::max<std::int64_t>(0, from);
    to = std::min<std::int64_t>(static_cast<std::int64_t>(ch.size()), to);
    double sum = 0;
    for (std::int64_t i = from; i < to; ++i) sum += double(ch[i]) * ch[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

TEST(HostRun, AFullAutoplayMixNeverClipsKeepsItsMusicAndChimesOnEachFind) {
    qmtest::TempDir data;
    const std::string wav = data / "mix.wav";
    const HostRun run = RunHost(
        {"--data-dir", data.path(), "--fast", "--seconds", "40", "--autoplay", "--seed", "11", "--audio-out", wav});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::string error;
    const auto mix = engine::AudioClip::LoadFile(wav, error);
    ASSERT_TRUE(mix) << error;
    ASSERT_EQ(mix->channels(), 2);

    // No sample reaches -1 dBFS.
    float peak = 0;
    for (std::int64_t i = 0; i < mix->samples() * 2; ++i) peak = std::max(peak, std::fabs(mix->data()[i]));
    EXPECT_LE(peak, std::pow(10.f, -1.f / 20)) << "peak " << 20 * std::log10(peak) << " dBFS";

    std::vector<float> left(static_cast<std::size_t>(mix->samples()));
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = mix->data()[2 * i];

    // The play's music, from the end of its fade-in to the win: no 20 ms falls 20 dB under the median.
    const auto mode = MixTimes(log, "Autoplay: mode (SceneModifiers:[^\n]*) ");
    const auto won = MixTimes(log, "Autoplay: won ([^\n]*)");
    ASSERT_EQ(mode.size(), 1u) << log;
    ASSERT_EQ(won.size(), 1u) << log;
    constexpr int kWindow = kRate / 50;
    std::vector<double> levels;
    for (auto at = std::int64_t((mode[0].second + 2.0) * kRate); at + kWindow < std::int64_t(won[0].second * kRate);
         at += kWindow)
        levels.push_back(Rms(left, at, at + kWindow));
    ASSERT_GT(levels.size(), 200u);
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = sorted[sorted.size() / 2];
    ASSERT_GT(median, 0.01) << "the music plays";
    for (std::size_t i = 0; i < levels.size(); ++i)
        ASSERT_GE(levels[i], median * 0.1) << "a gap " << 20 * std::log10(levels[i] / median) << " dB down at "
                                           << mode[0].second + 2.0 + double(i) / 50 << " s";

    // Each find's chime begins within a frame of its log line. The chime is bright where the music is
    // not: its onset shows in the second difference of the signal, which weights the highs.
    std::vector<float> bright(left.size(), 0.f);
    for (std::size_t i = 2; i < left.size(); ++i) bright[i] = left[i] - 2 * left[i - 1] + left[i - 2];
    const auto finds = MixTimes(log, "Autoplay: found (\\S+)");
    ASSERT_GE(finds.size(), 10u) << log;
    // A tool's whoosh is bright too: a find while it sounds is not read.
    const auto pressed = MixTimes(log, "Autoplay: pressed ([^\n(]*)");
    const auto whooshing = [&](double seconds) {
        return std::any_of(pressed.begin(), pressed.end(),
                           [&](const auto& p) { return seconds > p.second - 0.05 && seconds < p.second + 0.5; });
    };
    int read = 0;
    for (const auto& [name, seconds] : finds) {
        if (whooshing(seconds)) continue;
        ++read;
        const auto at = std::int64_t(seconds * kRate);
        const double before = Rms(bright, at - 2 * kFrame - kWindow / 2, at - 2 * kFrame);
        std::int64_t onset = -1;
        for (std::int64_t k = at - 2 * kFrame; k < at + 3 * kFrame && onset < 0; k += 48)
            if (const double r = Rms(bright, k, k + 96); r >= std::max(4 * before, 0.01)) onset = k;
        ASSERT_GE(onset, 0) << name << " at " << seconds << " s: no chime";
        EXPECT_LE(std::abs(onset - at), kFrame)
            << name << ": the chime starts " << double(onset - at) / kRate * 1000 << " ms from its find";
    }
    EXPECT_GE(read, 8) << "finds heard clear of the tool";
}

// Two players with the same save and the same seed play the same: the same things found in the same order,
// the same score, the same figures saved.
TEST(HostRun, ASeededAutoplayPlaysTheSameEachTime) {
    qmtest::TempDir seed;
    const HostRun fresh = RunHost({"--data-dir", seed.path(), "--autoplay", "--town-only", "--seconds", "8", "--script",
                                   qmtest::FixturePath("scripts/pick_avatar.json")});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out << fresh.err;
    struct Played {
        std::vector<std::string> finds;
        std::string won;
        hosttest::SaveFacts save;
    };
    const auto play = [&] {
        qmtest::TempDir data;
        fs::copy(seed.path(), data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay", "--seed",
                                     "7", "--play-location", "Greenhouse"});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
        Played p;
        for (const auto& [name, at] : MixTimes(log, "Autoplay: found (\\S+)")) p.finds.push_back(name);
        const auto won = MixTimes(log, "Autoplay: won ([^\n(]*)");
        if (!won.empty()) p.won = won[0].first;
        p.save = hosttest::ReadSave(data / "Saves/game.sav");
        return p;
    };
    const Played a = play(), b = play();
    ASSERT_GE(a.finds.size(), 10u);
    EXPECT_EQ(a.finds, b.finds);
    ASSERT_FALSE(a.won.empty());
    EXPECT_EQ(a.won, b.won) << "the same score";
    EXPECT_EQ(a.save.points, b.save.points);
    EXPECT_EQ(a.save.coins, b.save.coins);
    EXPECT_EQ(a.save.experience, b.save.experience);
}

// A differences play shows its two pictures apart: a dark bar runs down the seam, the pictures either side.
TEST(HostRun, ADifferencesPlayShowsADividerBetweenItsPictures) {
    qmtest::TempDir data;
    const HostRun fresh = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "8", "--script",
                                   qmtest::FixturePath("scripts/pick_avatar.json")});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out << fresh.err;
    const std::string save = data / "Saves/game.sav";
    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        auto record = location ? location->HOData() : nullptr;
        if (!record) return false;
        auto game = HOConstructor::CreateDiffGame();
        game->Validate();
        record->CurrentMode = game->SceneAndGUIModifiers();
        record->ModeLifeTime = 5;
        return state.SaveToFile(save);
    }));
    const std::string shot = data / "diff.png";
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--frames", "800", "--at-frame", "780",
                                 "--autoplay", "--play-location", "Greenhouse", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto bytes = engine::files::ReadAll(shot).value_or("");
    const auto image = engine::image::DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(image) << shot;
    ASSERT_EQ(image->width, 1920);
    const auto luminance = [&](int x, int y) {
        const std::uint8_t* p = &image->rgba[(std::size_t(y) * image->width + x) * 4];
        return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    };
    // The picture spans the width left of the HUD's strip; the seam is its middle. Rows above the find
    // panel are read.
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    ASSERT_NE(log.find("Autoplay: mode SceneModifiers:HODiffGame"), std::string::npos) << log;
    const auto column = [&](int x) {
        double sum = 0;
        for (int y = 0; y < 800; ++y) sum += luminance(x, y);
        return sum / 800;
    };
    int dark = 0;
    for (int x = 800; x < 870; ++x) dark += column(x) < 12;
    EXPECT_GE(dark, 6) << "a divider of dark columns near the seam";
    EXPECT_LE(dark, 20);
    EXPECT_GT(column(780), 40);
    EXPECT_GT(column(890), 40);
}

// Every play has its music and room above it: from the play's start (its mode message for a hidden-object
// play, its scene loaded for a mini-game) to its win no stretch of digital silence passes 0.3 s, no sample
// passes -1 dBFS and under 0.1% of the samples reach the limiter's ceiling; around a find (the half second
// from its chime) the limiter does not act, so the chime sounds over the music instead of turning it down.
struct PlayMix {
    const char* location;
    const char* start;  // the line the play's stretch begins at
};

class EveryPlayMix : public ::testing::TestWithParam<PlayMix> {};

TEST_P(EveryPlayMix, HasMusicThroughThePlayUnderTheCeilingWithRoomForItsEffects) {
    const PlayMix c = GetParam();
    qmtest::TempDir data;
    const std::string wav = data / "mix.wav";
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "150", "--autoplay", "--until-done",
                                 "--seed", "11", "--play-location", c.location, "--audio-out", wav});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const auto start = MixTimes(log, std::string("(") + c.start + ")");
    const auto won = MixTimes(log, "Autoplay: won ([^\n]*)");
    ASSERT_EQ(start.size(), 1u) << log;
    ASSERT_EQ(won.size(), 1u) << log;
    ASSERT_LT(start[0].second + 2, won[0].second);
    std::string error;
    const auto mix = engine::AudioClip::LoadFile(wav, error);
    ASSERT_TRUE(mix) << error;
    const float* x = mix->data();
    const std::int64_t n = mix->samples() * 2;

    float peak = 0;
    std::int64_t limited = 0;
    const float onCeiling = engine::AudioMixer::kCeiling - 2.f / 32768;  // within the output's rounding
    for (std::int64_t i = 0; i < n; ++i) {
        peak = std::max(peak, std::fabs(x[i]));
        limited += std::fabs(x[i]) >= onCeiling;
    }
    EXPECT_LE(peak, std::pow(10.f, -1.f / 20)) << "peak " << 20 * std::log10(peak) << " dBFS";
    EXPECT_LT(double(limited) / double(n), 0.001) << limited << " of " << n << " samples on the ceiling";

    std::int64_t zeros = 0, longest = 0, longestAt = 0;
    for (auto i = std::int64_t(start[0].second * kRate); i < std::int64_t(won[0].second * kRate) && 2 * i + 1 < n;
         ++i) {
        zeros = x[2 * i] == 0.f && x[2 * i + 1] == 0.f ? zeros + 1 : 0;
        if (zeros > longest) longest = zeros, longestAt = i;
    }
    EXPECT_LE(double(longest) / kRate, 0.3) << "silent up to " << double(longestAt) / kRate << " s of the mix";

    for (const auto& [name, at] : MixTimes(log, "Autoplay: found (\\S+)")) {
        std::int64_t hot = 0;
        for (auto i = std::int64_t(at * kRate) * 2; i < std::int64_t((at + 0.5) * kRate) * 2 && i < n; ++i)
            hot += std::fabs(x[i]) >= onCeiling;
        EXPECT_EQ(hot, 0) << name << " at " << at << " s: the limiter turned the mix down";
    }
}

INSTANTIATE_TEST_SUITE_P(Plays, EveryPlayMix,
                         ::testing::Values(PlayMix{"Greenhouse", "Autoplay: mode [^\\n]*"},
                                           PlayMix{"TeaPavilion", "Autoplay: mahjong [^\\n]*"},
                                           PlayMix{"Switchboard", "Autoplay: playing Locations.Switchboard"},
                                           PlayMix{"PaintedScreen", "Autoplay: playing Locations.PaintedScreen"},
                                           PlayMix{"ReadingRoom", "Autoplay: playing Locations.ReadingRoom"},
                                           PlayMix{"CuriosityShop", "Autoplay: playing Locations.CuriosityShop"},
                                           PlayMix{"LanternFair", "Autoplay: playing Locations.LanternFair"}),
                         [](const auto& info) { return std::string(info.param.location); });

}  // namespace
