#pragma once
// Golden-image comparison: a frame must equal the committed PNG in tests/fixtures/render/ within a
// per-channel tolerance. On a mismatch the actual frame and a difference picture are written to the
// working folder and named in the failure. QM_UPDATE_GOLDENS=1 rewrites the committed pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/image/Png.h"
#include "platform/render/RenderTexture.h"
#include "support/TestSupport.h"

namespace rendertest {

// Colour values may differ by this much per channel (rounding in blending and glyph edges).
inline constexpr int kTolerance = 2;

inline ::testing::AssertionResult MatchesGolden(const engine::render::RenderTexture& frame, const std::string& name) {
    using engine::image::Image;
    const std::string path = qmtest::FixturePath("render/" + name + ".png");
    const Image actual = frame.ReadPixels();
    if (const char* update = std::getenv("QM_UPDATE_GOLDENS"); update && *update == '1') {
        std::string error;
        if (!engine::image::SavePng(actual, path, &error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
    std::string error;
    const auto golden = engine::image::LoadPng(path, &error);
    const std::string actualPath = name + "-actual.png", diffPath = name + "-diff.png";
    engine::image::SavePng(actual, actualPath);
    if (!golden)
        return ::testing::AssertionFailure() << "no golden picture (" << error << "); the frame is in " << actualPath
                                             << " (QM_UPDATE_GOLDENS=1 writes it)";
    if (golden->width != actual.width || golden->height != actual.height)
        return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height << ", golden "
                                             << golden->width << "x" << golden->height;
    Image diff{actual.width, actual.height, std::vector<std::uint8_t>(actual.rgba.size())};
    int bad = 0, worst = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(actual.rgba[i + c]) - int(golden->rgba[i + c])));
        worst = std::max(worst, d);
        if (d > kTolerance) ++bad;
        const auto v = std::uint8_t(std::min(255, d * 8));
        diff.rgba[i] = v;
        diff.rgba[i + 1] = d > kTolerance ? 0 : v;
        diff.rgba[i + 2] = d > kTolerance ? 0 : v;
        diff.rgba[i + 3] = 255;
    }
    if (bad == 0) {
        std::remove(actualPath.c_str());
        return ::testing::AssertionSuccess();
    }
    engine::image::SavePng(diff, diffPath);
    return ::testing::AssertionFailure() << name << ": " << bad << " pixels differ by more than " << kTolerance
                                         << " (worst " << worst << "); see " << actualPath << " and " << diffPath;
}

}  // namespace rendertest
