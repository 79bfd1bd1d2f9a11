// The photo of a won play in a developer build with screenshots switched on in the data folder's settings:
// the autoplay presses the complete window's photo button, and the photo window shows a picture of the
// screen's size, written as the data folder's "photo.png". Without the switch no photo is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "support/TestSupport.h"

using namespace hosttest;

TEST(HostPhoto, AWonPlayAtLevelThreeTakesAPhotoOfTheScreensSize) {
    qmtest::TempDir on, off;
    std::string why;
    ASSERT_TRUE(MakeProgressFixture(on.path(), 50, why, 4)) << why;  // level 3
    std::error_code ec;
    std::filesystem::copy(on.path(), off.path(), std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    ASSERT_TRUE(engine::files::WriteAtomic(on / "settings.json", R"({"screenshots": true})"));
    for (const auto* dir : {&on, &off}) {
        const HostRun run =
            RunHost({"--data-dir", dir->path(), "--fast", "--seconds", "90", "--autoplay", "--until-done"});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    }
    const std::string log = engine::files::ReadAll(on / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "Autoplay: photo 1920 x 1080")) << log;
    EXPECT_TRUE(Has(log, "ScreenshotMaker: AdditionalInfoScreenshotMaker(Clone) wrote 1920 x 1080 over the photo"));
    const auto photo = engine::image::LoadPng(on / "photo.png");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 1920);
    EXPECT_EQ(photo->height, 1080);

    EXPECT_FALSE(Has(engine::files::ReadAll(off / "output.log").value_or(""), "Autoplay: photo"));
    EXPECT_FALSE(engine::files::Exists(off / "photo.png"));
}
