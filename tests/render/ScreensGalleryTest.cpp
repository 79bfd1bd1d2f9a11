// The screens gallery at three sizes: every screen the host reaches is pictured, and each picture still looks
// as its golden does; the play and the town fill the screen, the HUD's pieces keep apart, and the pause
// window lets the play show through, dimmed with its HUD. A portrait screen shows the landscape game turned a quarter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreensGallery.h"
#include "platform/base/Files.h"

namespace {

struct Size {
    int width, height;
};

// The tour numbers its pictures in the order it takes them: a picture is found by its title ("play" for
// "08-play"), so a step added before it does not break the checks. "" when the run took none of that title.
std::string Numbered(const qmtest::TempDir& run, const std::string& title) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(run / "shots", ec)) {
        const std::string name = entry.path().stem().string();
        const auto dash = name.find('-');
        if (entry.path().extension() == ".png" && dash != std::string::npos && name.substr(dash + 1) == title)
            return name;
    }
    return "";
}

// The HUD pieces of the first play that overlap by more than a pixel, named.
std::string OverlappingHudPieces(const qmtest::TempDir& run) {
    const auto text = engine::files::ReadAll(run / ("shots/labels/" + Numbered(run, "play") + ".hud.json"));
    if (!text) return "no HUD boxes written";
    const auto pieces = nlohmann::json::parse(*text);
    if (pieces.size() < 5) return "only " + std::to_string(pieces.size()) + " HUD pieces";
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const auto& a = pieces[i]["box"];
            const auto& b = pieces[j]["box"];
            const double w = std::min(double(a[2]), double(b[2])) - std::max(double(a[0]), double(b[0]));
            const double h = std::min(double(a[3]), double(b[3])) - std::max(double(a[1]), double(b[1]));
            if (w > 1 && h > 1) out += std::string(pieces[i]["name"]) + " and " + std::string(pieces[j]["name"]) + "; ";
        }
    return out;
}

// Distinct colours in the left fifth of the picture, where the play shows beside the pause window.
std::size_t ColoursLeftOfTheWindow(const engine::image::Image& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width / 5; x += 3) {
            const std::uint8_t* p =
                image.rgba.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
            colours.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    return colours.size();
}

// The saved datum of that name, wherever it lies in the save's BSON; null when absent.
nlohmann::json SavedDatum(const qmtest::TempDir& run, const std::string& name) {
    const auto bytes = engine::files::ReadAll(run / "data/Saves/game.sav");
    if (!bytes) return nullptr;
    const auto save = nlohmann::json::from_bson(*bytes, true, false);
    std::function<nlohmann::json(const nlohmann::json&)> find = [&](const nlohmann::json& j) -> nlohmann::json {
        if (!j.is_structured()) return nullptr;
        if (j.is_object() && j.contains(name)) return j[name];
        for (const auto& child : j)
            if (auto hit = find(child); !hit.is_null()) return hit;
        return nullptr;
    };
    return find(save);
}

double MeanLuminance(const engine::image::Image& image, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const std::uint8_t* p =
                image.rgba.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
            sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            ++n;
        }
    return n ? sum / n : 0;
}

// The pieces of the HUD (and the find list along the bottom) that the pause window leaves bright, named: each
// is dimmed by its backdrop like the play, to under half of its brightness in the play's picture.
std::string UndimmedUnderThePause(const qmtest::TempDir& run, const engine::image::Image& play,
                                  const engine::image::Image& pause) {
    const auto text = engine::files::ReadAll(run / ("shots/labels/" + Numbered(run, "play") + ".hud.json"));
    if (!text) return "no HUD boxes written";
    auto pieces = nlohmann::json::parse(*text);
    pieces.push_back({{"name", "find list"}, {"box", {0, play.height * 9 / 10, play.width / 2, play.height}}});
    std::string out;
    for (const auto& p : pieces) {
        const auto& b = p["box"];
        const int x0 = int(b[0]), y0 = int(b[1]), x1 = int(b[2]), y1 = int(b[3]);
        const double before = MeanLuminance(play, x0, y0, x1, y1), after = MeanLuminance(pause, x0, y0, x1, y1);
        if (after > before * 0.5) out += std::string(p["name"]) + "; ";
    }
    return out;
}

class ScreensGallery : public ::testing::TestWithParam<Size> {};

TEST_P(ScreensGallery, EveryScreenLooksAsItsGolden) {
    const auto [w, h] = GetParam();
    qmtest::TempDir run;
    const auto gallery = screenstest::RunGallery(w, h, "", &run);
    ASSERT_EQ(gallery.exitCode, 0) << gallery.output;
    EXPECT_GE(gallery.shots.size(), 12u) << gallery.output;
    EXPECT_EQ(gallery.output.find("Purchasing product"), std::string::npos) << "the gallery placed a real order";
    EXPECT_NE(gallery.output.find("is only pictured; no order is placed"), std::string::npos) << gallery.output;
    for (const auto& [name, image] : gallery.shots) {
        EXPECT_EQ(image.width, w) << name;
        EXPECT_EQ(image.height, h) << name;
    }
    EXPECT_TRUE(screenstest::MatchesGoldens(gallery, std::to_string(w) + "x" + std::to_string(h)));
    // The town and the play fill the screen: no black band beside the HUD or the picture.
    for (const char* title : {"town", "play", "play-mirror", "play-differences"}) {
        const std::string name = Numbered(run, title);
        const auto it = gallery.shots.find(name);
        ASSERT_NE(it, gallery.shots.end()) << title;
        EXPECT_EQ(screenstest::WidestBlackColumnBand(it->second), 0) << name;
    }
    EXPECT_EQ(OverlappingHudPieces(run), "");
    const auto pause = gallery.shots.find(Numbered(run, "pause"));
    ASSERT_NE(pause, gallery.shots.end());
    EXPECT_GT(ColoursLeftOfTheWindow(pause->second), 40u) << "the play is not seen behind the pause window";
    EXPECT_EQ(UndimmedUnderThePause(run, gallery.shots.at(Numbered(run, "play")), pause->second), "");
    // The diary's chapter page stored where the demo chapter's picture comes from.
    const auto pictures = SavedDatum(run, "BackgroundsForQuestModels");
    EXPECT_EQ(pictures.is_object() ? pictures.value("GreenhouseStory", "") : "", "Greenhouse") << pictures.dump();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensGallery, ::testing::Values(Size{1920, 1080}, Size{2340, 1080}, Size{2048, 1536}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(ScreensGalleryPortrait, TheLandscapeGameIsTurnedAQuarterAndSaysWhy) {
    qmtest::TempDir run;
    const auto gallery = screenstest::RunGallery(1080, 2340, "", &run);
    ASSERT_EQ(gallery.exitCode, 0) << gallery.output;
    EXPECT_NE(gallery.output.find("the game is landscape only: the 1080x2340 portrait screen shows it turned a "
                                  "quarter, at 2340x1080"),
              std::string::npos)
        << gallery.output;
    EXPECT_GE(gallery.shots.size(), 12u);
    for (const auto& [name, image] : gallery.shots) {
        EXPECT_EQ(image.width, 2340) << name;
        EXPECT_EQ(image.height, 1080) << name;
    }
    EXPECT_EQ(OverlappingHudPieces(run), "");
}

// A cut-out on the right: the HUD's pieces keep clear of it, still apart.
TEST(ScreensGallerySafeArea, TheHudKeepsClearOfARightCutOut) {
    qmtest::TempDir run;
    const auto gallery = screenstest::RunGallery(2340, 1080, "--safe-area 0,0,2240x1080", &run);
    ASSERT_EQ(gallery.exitCode, 0) << gallery.output;
    EXPECT_EQ(OverlappingHudPieces(run), "");
    const auto pieces = nlohmann::json::parse(
        engine::files::ReadAll(run / ("shots/labels/" + Numbered(run, "play") + ".hud.json")).value());
    for (const auto& p : pieces) EXPECT_LE(double(p["box"][2]), 2241.0) << p["name"];
}

}  // namespace
