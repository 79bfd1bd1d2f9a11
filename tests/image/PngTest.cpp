// PNG decoding and encoding: every colour type reads as straight RGBA8, round trips are exact, and damaged or
// oversized pictures are refused without reading past their bytes.
#include <gtest/gtest.h>

#include <zlib.h>
#include <filesystem>

#include "fuzz/PngFuzz.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "support/TestSupport.h"

using engine::image::Image;

namespace {

// Sends PNG bytes through the engine's decoder and encoder and checks both what comes out and what
// is turned down. The bytes come from three places: seed files in the fuzz fixtures, pictures that
// Checker paints and the encoder packs, and good files that are then cut, altered or given another
// header size. Refusals are judged by a false result, in most cases together with an error text.
// The same fixture folder also feeds the fuzz entry point, so its files serve as ordinary
// regression inputs.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> Fixture(const std::string& name) {
    return Bytes(*engine::files::ReadAll(qmtest::FixturePath("fuzz/fuzz_png/" + name)));
}

// Stores the most significant byte first, the order PNG uses for its integers: 9000 is 0x2328 and
// becomes 00 00 23 28. The four bytes from at onwards must already exist, since the vector isn't
// grown.
void PutBe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
}

// Rewrites the IHDR size of a picture and mends the chunk's CRC, so that only the size lies.
std::vector<std::uint8_t> WithHeaderSize(std::vector<std::uint8_t> png, std::uint32_t w, std::uint32_t h) {
    // The 8-byte signature, the chunk length and the chunk type put the width at offset 16 and the
    // height at 20.
    PutBe32(png, 16, w);
    PutBe32(png, 20, h);
    // The CRC covers the 4 type bytes and 13 data bytes, 17 from offset 12, and is stored right
    // behind them at 29. It has to be computed after both sizes are written, or the picture would
    // be refused for its checksum and not for its size.
    PutBe32(png, 29, std::uint32_t(crc32(0, png.data() + 12, 17)));
    return png;
}

// Each channel follows its own formula, so swapped channels, rows or columns change the bytes.
// Pixel (2, 1) is 14, 5, 3, 9; larger products wrap at 256.
Image Checker(int w, int h) {
    Image image{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(), {std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t(x ^ y),
                                                 std::uint8_t((x + y) * 3)});
    return image;
}

}  // namespace

TEST(Png, ColourTypesDecodeToStraightRgba) {
    struct Case {
        const char* file;
        int w, h;
        std::vector<std::uint8_t> firstPixels;  // the first two pixels
    };
    const Case cases[] = {
        {"seed-rgba.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 128}},
        {"seed-palette.png", 3, 1, {255, 0, 0, 0, 0, 255, 0, 128}},    // tRNS gives the palette alpha
        {"seed-gray1.png", 8, 2, {255, 255, 255, 255, 0, 0, 0, 255}},  // 1-bit grey, opaque
        {"seed-rgb16.png", 1, 1, {1, 3, 5, 255}},                      // 16 bits keep their high bytes
    };
    for (const auto& c : cases) {
        std::string error;
        const auto image = engine::image::DecodePng(Fixture(c.file), &error);
        ASSERT_TRUE(image) << c.file << ": " << error;
        EXPECT_EQ(image->width, c.w) << c.file;
        EXPECT_EQ(image->height, c.h) << c.file;
        ASSERT_EQ(image->rgba.size(), std::size_t(c.w * c.h * 4)) << c.file;
        // Compares as many bytes as the case lists, which is four for the 1 by 1 picture. The size
        // check above keeps the end of that range inside the buffer.
        EXPECT_EQ(std::vector(image->rgba.begin(), image->rgba.begin() + std::ptrdiff_t(c.firstPixels.size())),
                  c.firstPixels)
            << c.file;
    }
}

TEST(Png, RoundTripThroughFileIsExact) {
    qmtest::TempDir dir;
    // Unequal sides make a mix-up of width and height visible.
    const Image image = Checker(37, 23);
    std::string error;
    ASSERT_TRUE(engine::image::SavePng(image, dir / "sub/pic.png", &error)) << error;
    const auto back = engine::image::LoadPng(dir / "sub/pic.png", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 23);
    EXPECT_EQ(back->rgba, image.rgba);
}

TEST(Png, DamagedOrOversizedPicturesAreRefused) {
    std::vector<std::uint8_t> good;
    ASSERT_TRUE(engine::image::EncodePng(Checker(64, 64), good));
    auto truncated = good;
    // The closing IEND chunk takes 12 bytes, so a cut of 30 also removes bytes of what stands
    // before it.
    truncated.resize(good.size() - 30);
    auto flipped = good;
    // XOR with a non-zero value is certain to change the byte.
    flipped[good.size() / 2] ^= 0x5a;
    // The size cases carry a correct header CRC, so the size itself must be refused. At 8000 by
    // 8000 the RGBA buffer would take 256,000,000 bytes, while the data holds 64 by 64 pixels.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a PNG", Bytes("GIF89a and more bytes")},
        {"truncated data", truncated},
        {"damaged data", flipped},
        {"above the side limit", WithHeaderSize(good, 9000, 4)},
        {"lying header", WithHeaderSize(good, 8000, 8000)},
        {"one row more than the data", WithHeaderSize(good, 64, 65)},
        {"zero width", WithHeaderSize(good, 0, 64)},
    };
    for (const auto& c : cases) {
        std::string error;
        // An exact-size copy, so that AddressSanitizer sees any read past the end.
        auto exact = std::make_unique<std::uint8_t[]>(c.bytes.size() + 1);
        std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
        EXPECT_FALSE(engine::image::DecodePng(std::span(exact.get(), c.bytes.size()), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_FALSE(engine::image::LoadPng("/nonexistent/pic.png", &error));
    EXPECT_NE(error.find("/nonexistent/pic.png"), std::string::npos);
    std::vector<std::uint8_t> out;
    // A 4 by 4 picture needs 64 bytes and this one has 10, so the encoder has to compare the
    // buffer with the sides before it reads pixels.
    EXPECT_FALSE(engine::image::EncodePng(Image{4, 4, std::vector<std::uint8_t>(10)}, out, &error));
}

TEST(Png, FuzzCorpusIsHandled) {
    namespace fs = std::filesystem;
    int seen = 0;
    for (const auto& e : fs::directory_iterator(qmtest::FixturePath("fuzz/fuzz_png"))) {
        if (!e.is_regular_file()) continue;
        const auto bytes = Bytes(*engine::files::ReadAll(e.path().string()));
        EXPECT_TRUE(fuzz_png::RunPng(bytes.data(), bytes.size())) << e.path();
        ++seen;
    }
    // An empty folder would otherwise let the test pass without running anything.
    EXPECT_GT(seen, 0);
}
