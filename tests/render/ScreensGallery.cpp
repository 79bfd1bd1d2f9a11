/*
 * Runs the host binary through the shell to draw its screens as PNG files, loads them into memory
 * and judges them. RunGallery fills the Gallery that MatchesGoldens then compares with stored
 * pictures, or stores as the new ones when QM_UPDATE_GOLDENS starts with '1'. Storing and
 * comparing both go through Shrink with factor 4, so the two sides match in scale.
 * WidestBlackColumnBand stands apart and scans one picture as it is given.
 */
#include "ScreensGallery.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace screenstest {

Gallery RunGallery(int width, int height, const std::string& flags, const qmtest::TempDir* keep) {
    qmtest::TempDir own;
    // The shots are decoded before the return, so the Gallery doesn't depend on the folder. A
    // caller that reads other files of the run, such as the labels, must pass `keep`.
    const qmtest::TempDir& dir = keep ? *keep : own;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Paths are quoted against spaces, while `flags` stays bare so that the shell splits it into
    // separate arguments.
    const std::string cmd = std::string("'") + QM_HOST_BINARY + "' --skip-tutorial --fast --seconds 600 --data-dir '" +
                            (dir / "data") + "' --screens '" + (dir / "shots") + "' --size " + size + " " + flags +
                            " > '" + (dir / "out.txt") + "' 2>&1";
    Gallery g;
    const int status = std::system(cmd.c_str());
    // -1 can't be mistaken for a real exit status, which lies in 0 to 255.
    g.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    g.output = engine::files::ReadAll(dir / "out.txt").value_or("") + "\n" +
               engine::files::ReadAll(dir / "data/output.log").value_or("");
    // With `ec` a missing folder yields no entries instead of throwing, so a failed run returns
    // with empty shots and its output. A PNG that doesn't decode is left out.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / "shots", ec))
        if (entry.path().extension() == ".png")
            if (auto image = engine::image::LoadPng(entry.path().string()))
                g.shots.emplace(entry.path().stem().string(), std::move(*image));
    return g;
}

engine::image::Image Shrink(const engine::image::Image& image, int factor) {
    engine::image::Image out;
    // Integer division drops the remainder: a width of 1366 at factor 4 gives 341, and the last
    // two columns are never read.
    out.width = image.width / factor;
    out.height = image.height / factor;
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += image.rgba[(std::size_t(y * factor + dy) * std::size_t(image.width) +
                                           std::size_t(x * factor + dx)) *
                                              4 +
                                          std::size_t(c)];
                // Adding half the block's area rounds to nearest: at factor 4 a sum of 40 gives
                // (40 + 8) / 16 = 3, not 2.
                out.rgba[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4 + std::size_t(c)] =
                    std::uint8_t((sum + factor * factor / 2) / (factor * factor));
            }
    return out;
}

::testing::AssertionResult MatchesGoldens(const Gallery& gallery, const std::string& sizeName) {
    const std::string folder = qmtest::FixturePath("screens/" + sizeName);
    const char* update = std::getenv("QM_UPDATE_GOLDENS");
    std::error_code ec;
    if (update && *update == '1') {
        // Clearing the folder first removes goldens of screens that are no longer drawn, which
        // would otherwise fail every later comparison.
        fs::remove_all(folder, ec);
        fs::create_directories(folder, ec);
        for (const auto& [name, image] : gallery.shots) {
            std::string error;
            if (!engine::image::SavePng(Shrink(image, 4), folder + "/" + name + ".png", &error))
                return ::testing::AssertionFailure() << error;
        }
        return ::testing::AssertionSuccess();
    }
    std::string failures;
    std::set<std::string> goldens;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".png") goldens.insert(entry.path().stem().string());
    for (const auto& name : goldens)
        if (!gallery.shots.count(name)) failures += "\n  " + name + ": no such screen in this run";
    const std::string outFolder = "screens-" + sizeName;
    for (const auto& [name, image] : gallery.shots) {
        const engine::image::Image actual = Shrink(image, 4);
        if (!goldens.count(name)) {
            failures += "\n  " + name + ": no golden picture (scripts/screens --goldens writes it)";
            continue;
        }
        const auto golden = engine::image::LoadPng(folder + "/" + name + ".png");
        // The pixel loop below indexes the golden with the actual picture's offsets, so the sizes
        // must be equal before it starts.
        if (!golden || golden->width != actual.width || golden->height != actual.height) {
            failures += "\n  " + name + ": the golden is unreadable or of another size";
            continue;
        }
        std::size_t changed = 0;
        engine::image::Image diff = actual;
        for (std::size_t i = 0; i < actual.rgba.size(); i += 4) {
            int d = 0;
            // The largest difference of the three colour channels decides, so 24 on each still
            // passes and 25 on one counts. Alpha isn't compared.
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(actual.rgba[i + c]) - int(golden->rgba[i + c])));
            const bool bad = d > kChannelTolerance;
            changed += bad;
            // Changed pixels become pure red and the rest are dimmed to a third, so that the red
            // stands out.
            diff.rgba[i] = bad ? 255 : actual.rgba[i] / 3;
            diff.rgba[i + 1] = bad ? 0 : actual.rgba[i + 1] / 3;
            diff.rgba[i + 2] = bad ? 0 : actual.rgba[i + 2] / 3;
            diff.rgba[i + 3] = 255;
        }
        const double share = double(changed) / double(actual.rgba.size() / 4);
        // At 480x270 there are 129600 pixels, so 777 changed ones pass and 778 fail.
        if (share > kChangedShare) {
            fs::create_directories(outFolder, ec);
            engine::image::SavePng(actual, outFolder + "/" + name + "-actual.png");
            engine::image::SavePng(diff, outFolder + "/" + name + "-diff.png");
            // Cut to tenths of a percent: a share of 0.0274 becomes 27, then 2.7, printed as
            // "2.70".
            failures += "\n  " + name + ": " + std::to_string(int(share * 1000) / 10.0).substr(0, 4) +
                        "% of the pixels changed; see " + outFolder + "/" + name + "-diff.png";
        }
    }
    if (failures.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << sizeName << " differs from its goldens:" << failures
                                         << "\n(a change meant to alter these screens: scripts/screens --goldens)";
}

int WidestBlackColumnBand(const engine::image::Image& image) {
    int widest = 0, run = 0;
    for (int x = 0; x < image.width; ++x) {
        bool black = true;
        for (int y = 0; y < image.height && black; ++y) {
            const std::uint8_t* p =
                image.rgba.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
            black = p[0] <= 3 && p[1] <= 3 && p[2] <= 3;
        }
        // One column that isn't black resets the run, so separate bands aren't added up: bands of
        // 2 and 3 give 3.
        run = black ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest;
}

}  // namespace screenstest
