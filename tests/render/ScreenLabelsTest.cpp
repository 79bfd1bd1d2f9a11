// Every label the gallery's screens show, and every label of each shipped window template drawn alone over
// the town, in each shipped language at 1920x1080: it is written in that language only (the scripts of its
// glyphs), and it stands out from what is drawn behind it by at least the 4.5:1 contrast of relative
// luminance that text needs to be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScreensGallery.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"

namespace {

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + std::size_t(k) < s.size(); ++k) cp = cp << 6 | (s[i + std::size_t(k)] & 0x3F);
        out.push_back(cp);
        i += std::size_t(n);
    }
    return out;
}
bool IsHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF5E);
}
bool IsLatinLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
// The label's text as its script is judged: a count written "x120" is the game's multiplication sign in every
// language, not a Latin letter.
std::u32string ScriptText(const std::string& text) {
    auto out = Decode(text);
    if (out.size() > 1 && out[0] == U'x' &&
        std::all_of(out.begin() + 1, out.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; }))
        out.erase(out.begin());
    return out;
}

struct LabelRgb {
    double r, g, b;
};
LabelRgb LabelPixel(const engine::image::Image& i, int x, int y) {
    const std::uint8_t* p = i.rgba.data() + (std::size_t(y) * std::size_t(i.width) + std::size_t(x)) * 4;
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

// The label's contrast with what is behind it: against its outline when it has a solid one, else the median
// over its ink pixels of the fill against the picture drawn without labels. Negative when it drew no ink.
double LabelContrast(const nlohmann::json& label, const engine::image::Image& shot, const engine::image::Image& bare) {
    const auto& c = label["color"];
    std::vector<double> fills{Luminance(c[0], c[1], c[2])};
    if (label.contains("gradient"))
        for (const auto& g : label["gradient"])
            fills.push_back(
                Luminance(double(c[0]) * double(g[0]), double(c[1]) * double(g[1]), double(c[2]) * double(g[2])));
    const int x0 = std::max(0, int(std::floor(double(label["box"][0])))),
              y0 = std::max(0, int(std::floor(double(label["box"][1])))),
              x1 = std::min(shot.width, int(std::ceil(double(label["box"][2])))),
              y1 = std::min(shot.height, int(std::ceil(double(label["box"][3]))));
    std::vector<double> behind;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const LabelRgb a = LabelPixel(shot, x, y), b = LabelPixel(bare, x, y);
            const double d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > 0.15) behind.push_back(Luminance(b.r, b.g, b.b));
        }
    if (behind.size() < 6) return -1;
    if (label.contains("outline") && double(label["outline"]["color"][3]) >= 0.8) {
        const auto& o = label["outline"]["color"];
        behind.assign(1, Luminance(o[0], o[1], o[2]));
    }
    double worst = 1e9;
    for (const double fill : fills) {
        std::vector<double> ratios;
        for (const double l : behind) ratios.push_back(Contrast(fill, l));
        std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
        worst = std::min(worst, ratios[ratios.size() / 2]);
    }
    return worst;
}

// The picture names of the shipped window templates: "template-" and the path under GUI/ with '-' for '/';
// the interface's roots, the input blocker and the developers' cheat window and layout editor are no windows.
std::set<std::string> ShippedWindowTemplates() {
    namespace fs = std::filesystem;
    const fs::path gui = engine::Paths::ResourcesPath() + "/GUI";
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(gui)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = fs::relative(entry.path(), gui).replace_extension().string();
        if (name == "UI Root" || name == "TopMost" || name == "InputBlocker" || name.rfind("Cheats/", 0) == 0 ||
            name.rfind("MiniGames/MahjongLevelEditor/", 0) == 0)
            continue;
        std::replace(name.begin(), name.end(), '/', '-');
        out.insert("template-" + name);
    }
    return out;
}

class ScreenLabels : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenLabels, AreInTheirLanguageAndStandOutFromWhatIsBehind) {
    const std::string locale = GetParam();
    qmtest::TempDir keep;
    const auto gallery = screenstest::RunGallery(1920, 1080, "--screens-templates --locale " + locale, &keep);
    ASSERT_EQ(gallery.exitCode, 0) << gallery.output;
    ASSERT_GE(gallery.shots.size(), 12u);
    std::set<std::string> templates = ShippedWindowTemplates();
    ASSERT_GT(templates.size(), 40u);
    for (const auto& [name, shot] : gallery.shots) templates.erase(name.substr(name.find('-') + 1));
    EXPECT_TRUE(templates.empty()) << "templates not pictured alone, first: " << *templates.begin();
    int measured = 0;
    for (const auto& [name, shot] : gallery.shots) {
        const std::string stem = keep / ("shots/labels/" + name);
        const auto text = engine::files::ReadAll(stem + ".json");
        const auto bare = engine::image::LoadPng(stem + ".png");
        ASSERT_TRUE(text && bare) << name << ": no labels written beside the picture";
        for (const auto& label : nlohmann::json::parse(*text)) {
            const std::string what =
                name + " " + std::string(label["path"]) + " \"" + std::string(label["text"]) + "\"";
            const double ratio = LabelContrast(label, shot, *bare);
            if (ratio < 0) continue;  // covered by something drawn over it
            ++measured;
            EXPECT_GE(ratio, 4.5) << what;
            if (label.contains("verbatim")) continue;  // a player's name or id, in no language of the game's
            for (const char32_t c : ScriptText(label["text"])) {
                EXPECT_FALSE(locale == "English" && IsHan(c)) << what << ": Chinese on an English screen";
                EXPECT_FALSE(locale == "Chinese" && IsLatinLetter(c)) << what << ": Latin on a Chinese screen";
            }
        }
    }
    EXPECT_GT(measured, 40);
}

INSTANTIATE_TEST_SUITE_P(Locales, ScreenLabels, ::testing::Values("English", "Chinese"),
                         [](const auto& info) { return std::string(info.param); });

// Without --locale the game shows its forced Chinese.
TEST(ScreenLabels, TheDefaultRunIsChinese) {
    qmtest::TempDir keep;
    const auto gallery = screenstest::RunGallery(1920, 1080, "", &keep);
    ASSERT_EQ(gallery.exitCode, 0) << gallery.output;
    int han = 0, latin = 0;
    for (const auto& [name, shot] : gallery.shots) {
        const auto text = engine::files::ReadAll(keep / ("shots/labels/" + name + ".json"));
        ASSERT_TRUE(text) << name;
        for (const auto& label : nlohmann::json::parse(*text))
            if (!label.contains("verbatim"))
                for (const char32_t c : ScriptText(label["text"])) han += IsHan(c), latin += IsLatinLetter(c);
    }
    EXPECT_GT(han, 100);
    EXPECT_EQ(latin, 0);
}

TEST(ScreenLabels, ALocaleThatIsNoneOrShipsNoTablesIsRefusedNamingTheShippedOnes) {
    for (const char* name : {"Klingon", "Russian", "None"}) {
        qmtest::TempDir dir;
        const std::string out = dir / "out.txt";
        const int status = std::system((std::string("'") + QM_HOST_BINARY + "' --frames 1 --data-dir '" +
                                        (dir / "data") + "' --locale " + name + " > '" + out + "' 2>&1")
                                           .c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << name;
        const std::string said = engine::files::ReadAll(out).value_or("");
        EXPECT_NE(said.find(name), std::string::npos) << said;
        EXPECT_NE(said.find("shipped locales: English, Chinese"), std::string::npos) << said;
    }
}

}  // namespace
