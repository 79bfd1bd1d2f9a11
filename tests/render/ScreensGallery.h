#pragma once
// The host's screens gallery (`--screens DIR`) run from tests, and the perceptual comparison of its pictures
// with the goldens in tests/fixtures/screens/<W>x<H>/. Goldens are kept at a quarter of the screen's size:
// enough to see a screen broken, moved or gone, small enough to commit. QM_UPDATE_GOLDENS=1 rewrites them
// (scripts/screens --goldens runs exactly that).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Png.h"
#include "support/TestSupport.h"

namespace screenstest {

struct Gallery {
    int exitCode = -1;
    std::string output;                                 // the host's terminal output and log
    std::map<std::string, engine::image::Image> shots;  // by file name without ".png", e.g. "03-town"
};

// Runs `quillmere --screens` on a fresh data folder at that size with `flags` added; the run's folder (data
// and "shots") is `keep` when given, else a temporary one.
Gallery RunGallery(int width, int height, const std::string& flags = "", const qmtest::TempDir* keep = nullptr);

// The picture shrunk by `factor` on both sides, each pixel the mean of its block.
engine::image::Image Shrink(const engine::image::Image& image, int factor);

// Pixels of the shrunk pictures whose colour differs by more than this on some channel count as changed...
inline constexpr int kChannelTolerance = 24;
// ...and a picture may change in this share of its pixels (a clock's digits, an anti-aliased edge).
inline constexpr double kChangedShare = 0.006;

// The gallery's pictures against the goldens of that size, every golden taken and every picture held.
::testing::AssertionResult MatchesGoldens(const Gallery& gallery, const std::string& sizeName);

// The widest run of neighbouring columns that are black (every channel at most 3) from top to bottom; 0 when
// none.
int WidestBlackColumnBand(const engine::image::Image& image);

}  // namespace screenstest
