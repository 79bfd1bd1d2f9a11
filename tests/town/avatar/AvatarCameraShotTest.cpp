// The avatar studio over the demo world: four framings in order into their targets and files, records made
// once with the first sizes, the density choosing only the main and level-up targets, and a body that never
// comes ending the routine after its wait. Quarter-second frames make the wait exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/startup/Platformer.h"
#include "ho/launch/LaunchTestSupport.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/image/Png.h"
#include "player/PlayerController.h"
#include "town/avatar/AvatarCameraShot.h"
#include "town/avatar/AvatarImageData.h"

namespace {

// The fixture runs the avatar studio frame by frame and compares its list of shots with the
// picture files on disk and the records in the profile. A test sets the screen size, lets
// Platformer::Init choose the density from it, then starts MakeAvatars and waits for OnAvatarMade.
// The chosen density is static state, so it is reset before and after each test.
class AvatarCameraShotTest : public qmtest::LaunchWorld {
protected:
    AvatarCameraShotTest() { Platformer::ResetForTests(); }
    ~AvatarCameraShotTest() override { Platformer::ResetForTests(); }
    static PlayerInfoModel& Info() { return *PlayerController::Instance()->PlayerInfo(); }
    // Runs the studio for `type` until it reports; false when it never does within `frames`.
    bool Make(AvatarCameraShot* shot, PlayerInfoModel::AvatarType type, int frames = 10, float dt = 1.f / 60.f) {
        bool made = false;
        // Subscribed before the start, so that a report made within MakeAvatars itself would be
        // caught.
        shot->OnAvatarMade.Add([&](AvatarCameraShot*) { made = true; });
        shot->MakeAvatars(type, true);
        for (int i = 0; i < frames && !made; ++i) Frames(1, dt);
        // The handler holds a reference to the local `made`, so it must be gone before this
        // function returns. Clear drops every other handler of the event as well.
        shot->OnAvatarMade.Clear();
        return made;
    }
    // Looks the record up under the type's own name; the result is null while no such record has
    // been made.
    template <class T>
    std::shared_ptr<T> Record() {
        return Info().GetDynamicModelData<T>(T::DataTypeName);
    }
};

TEST_F(AvatarCameraShotTest, FourFramingsInOrderMakeFourWholeFilesAndRecordsOnce) {
    // The size must be set before Init, which derives the density from it.
    app().device().screenWidth = 1024;  // a "1x" device
    app().device().screenHeight = 768;
    Platformer::Init();
    ASSERT_EQ(Platformer::CurRetinaType(), "1x");
    auto* shot = AvatarCameraShot::InstanceCameraShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->transform()->position().z, 10000.f) << "far from the scene cameras";
    ASSERT_TRUE(Make(shot, PlayerInfoModel::AvatarType::Female));
    struct Expected {
        const char* key;
        float scale, ortho;
        bool background;
        const char* file;
        int w, h;
    };
    // Rows are compared by index, so their order is part of the check. The share picture uses the
    // body's own scale instead of a fixed number.
    const Expected expected[] = {{"AvatarImageData", 0.5f, 163, true, "avatar.png", 128, 128},
                                 {"AvatarImageSmallData", 0.47f, 128, true, "avatarSmall.png", 64, 64},
                                 {"AvatarImageShareData", shot->bodyScale.x, 500, false, "avatarShare.png", 256, 512},
                                 {"AvatarImageLevelUpData", 0.6f, 281, false, "avatarLevelUp.png", 160, 160}};
    // Stops the test here on a wrong count, since the loop below indexes four shots.
    ASSERT_EQ(shot->Shots().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& s = shot->Shots()[i];
        const auto& e = expected[i];
        EXPECT_EQ(s.key, e.key) << i;
        EXPECT_FLOAT_EQ(s.scale, e.scale) << e.key;
        EXPECT_FLOAT_EQ(s.orthoSize, e.ortho) << e.key;
        EXPECT_EQ(s.background, e.background) << e.key;
        EXPECT_EQ(s.file, e.file) << e.key;
        EXPECT_TRUE(s.written) << e.key;
        const auto img = engine::image::LoadPng(engine::Paths::PersistentDataPath() + "/" + e.file);
        ASSERT_TRUE(img.has_value()) << e.file;
        EXPECT_EQ(img->width, e.w) << e.file;
        EXPECT_EQ(img->height, e.h) << e.file;
    }
    // Transparent outside the figure where the background is hidden, opaque where it is shown.
    const auto share = engine::image::LoadPng(Record<AvatarImageShareData>()->Path());
    // Pixels are four bytes each, so index 3 is the alpha of the first pixel, which lies outside
    // the figure.
    EXPECT_EQ(share->rgba[3], 0);
    const auto main = engine::image::LoadPng(Record<AvatarImageData>()->Path());
    EXPECT_EQ(main->rgba[3], 255);
    EXPECT_EQ(Record<AvatarImageData>()->ImageWidth, 128);
    EXPECT_EQ(Record<AvatarImageSmallData>()->ImageHeight, 64);
    EXPECT_EQ(Record<AvatarImageShareData>()->ImageHeight, 512);
    EXPECT_EQ(Record<AvatarImageLevelUpData>()->ImageWidth, 160);

    // A later rendering at other sizes rewrites the pictures and keeps the first sizes.
    auto* again = AvatarCameraShot::InstanceCameraShot();
    again->RenderTexture1xSize = {100, 90};
    ASSERT_TRUE(Make(again, PlayerInfoModel::AvatarType::Male));
    // The new file is 100 pixels wide while the record still says 128 by 128, so a record's size
    // cannot be taken as the size of the current file.
    EXPECT_EQ(engine::image::LoadPng(Record<AvatarImageData>()->Path())->width, 100);
    EXPECT_EQ(Record<AvatarImageData>()->ImageWidth, 128);
    EXPECT_EQ(Record<AvatarImageData>()->ImageHeight, 128);
}

TEST_F(AvatarCameraShotTest, OnATwoXDeviceOnlyTheMainAndLevelUpPicturesComeFromTheTwoXTargets) {
    app().device().screenWidth = 2048;
    app().device().screenHeight = 1536;
    Platformer::Init();
    ASSERT_EQ(Platformer::CurRetinaType(), "2x");
    auto* shot = AvatarCameraShot::InstanceCameraShot();
    ASSERT_TRUE(Make(shot, PlayerInfoModel::AvatarType::Male));
    ASSERT_EQ(shot->Shots().size(), 4u);
    struct Size {
        int w, h;
    };
    // Compared with the 1x sizes, the main picture doubles from 128 to 256 and the level-up one
    // from 160 to 320; the small and share pictures stay as they were.
    const Size sizes[] = {{256, 256}, {64, 64}, {256, 512}, {320, 320}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shot->Shots()[i].width, sizes[i].w) << shot->Shots()[i].key;
        EXPECT_EQ(shot->Shots()[i].height, sizes[i].h) << shot->Shots()[i].key;
    }
    EXPECT_EQ(shot->CurrrentRenderTexture(), shot->RenderTexture2x);
    EXPECT_EQ(shot->CurrentRenderLevelUpTexture(), shot->RenderTextureLevelUp2x);
}

TEST_F(AvatarCameraShotTest, ABodyThatNeverComesEndsTheStudioAfterItsWaitWithoutPictures) {
    // Only the console echo is turned off; the log capture still receives the message checked
    // below.
    qmtest::QuietLog quiet;
    auto* shot = AvatarCameraShot::InstanceCameraShot();
    bool made = false;
    shot->OnAvatarMade.Add([&](AvatarCameraShot*) { made = true; });
    // No body belongs to the type None, so the studio can only wait.
    shot->MakeAvatars(PlayerInfoModel::AvatarType::None, true);
    Frames(39, 0.25f);  // 9.75 s
    EXPECT_FALSE(made) << "still waiting before its ten seconds";
    // Two more frames bring the total to 10.25 s, just past the limit. A quarter is exact in
    // binary, so the sums carry no rounding error.
    Frames(2, 0.25f);
    EXPECT_TRUE(made);
    EXPECT_TRUE(shot->Shots().empty());
    EXPECT_FALSE(shot->Running());
    EXPECT_TRUE(log_.Contains("no pictures are made"));
    EXPECT_EQ(Record<AvatarImageData>(), nullptr) << "no record without a picture";
    EXPECT_FALSE(engine::files::Exists(engine::Paths::PersistentDataPath() + "/avatar.png"));
}

}  // namespace
