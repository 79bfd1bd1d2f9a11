// Every label the gallery's screens show, at the three screen sizes in both shipped languages: none shows a
// text id (an "ID_" text, or one the lookup wrapped in "#" because it found no text), none is cut by its box,
// and none lies off the screen; and every window's dimmed background covers the whole screen.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "ScreensGallery.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

struct Screen {
    int width, height;
};

// Why the label reads wrong, or "" when it does not.
std::string Fault(const nlohmann::json& label, const Screen& screen) {
    const std::string text = label["text"];
    if (text.rfind("ID_", 0) == 0) return "shows a text id";
    if (text.size() > 2 && text.front() == '#' && text.back() == '#') return "shows an id no text was found for";
    if (label.contains("fits") && !label["fits"].get<bool>()) return "is cut by its box";
    if (label.contains("clipped")) return "";  // an entry of a scrolling list: the list cuts it
    const auto& b = label["box"];
    constexpr double kSlack = 2;  // pixels of rounding
    if (double(b[0]) < -kSlack || double(b[1]) < -kSlack || double(b[2]) > screen.width + kSlack ||
        double(b[3]) > screen.height + kSlack)
        return "runs off the screen";
    return "";
}

class GalleryLabels : public ::testing::TestWithParam<std::tuple<Screen, const char*>> {};

TEST_P(GalleryLabels, ShowNoIdAndAreNeitherCutNorOffTheScreen) {
    const auto [screen, locale] = GetParam();
    qmtest::TempDir keep;
    const auto gallery = screenstest::RunGallery(screen.width, screen.height, std::string("--locale ") + locale, &keep);
    ASSERT_EQ(gallery.exitCode, 0) << gallery.output;
    ASSERT_GE(gallery.shots.size(), 12u);
    int read = 0;
    for (const auto& [name, shot] : gallery.shots) {
        const auto text = engine::files::ReadAll(keep / ("shots/labels/" + name + ".json"));
        ASSERT_TRUE(text) << name << ": no labels written beside the picture";
        for (const auto& label : nlohmann::json::parse(*text)) {
            ++read;
            const std::string why = Fault(label, screen);
            EXPECT_EQ(why, "") << name << " " << std::string(label["path"]) << " \"" << std::string(label["text"])
                               << "\" " << why;
        }
    }
    EXPECT_GT(read, 100);
    // Every window's dim covers the whole screen.
    int dimmed = 0;
    for (const auto& [name, shot] : gallery.shots) {
        const auto text = engine::files::ReadAll(keep / ("shots/labels/" + name + ".dims.json"));
        ASSERT_TRUE(text) << name << ": no dims written beside the picture";
        for (const auto& dim : nlohmann::json::parse(*text)) {
            ++dimmed;
            const auto& b = dim["box"];
            EXPECT_TRUE(double(b[0]) <= 1 && double(b[1]) <= 1 && double(b[2]) >= screen.width - 1 &&
                        double(b[3]) >= screen.height - 1)
                << name << " " << std::string(dim["window"]) << ": its dim covers " << b.dump() << " of "
                << screen.width << "x" << screen.height;
        }
    }
    EXPECT_GT(dimmed, 3);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLocales, GalleryLabels,
                         ::testing::Combine(::testing::Values(Screen{1920, 1080}, Screen{2340, 1080},
                                                              Screen{2048, 1536}),
                                            ::testing::Values("English", "Chinese")),
                         [](const auto& info) {
                             const Screen s = std::get<0>(info.param);
                             return std::to_string(s.width) + "x" + std::to_string(s.height) + std::get<1>(info.param);
                         });

}  // namespace
