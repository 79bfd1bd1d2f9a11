// The photo overlays and their player blocks: names shortened to each overlay's limit, the house's empty
// place, the share picture that is missing or unreadable, the shadow that follows the location's name, and the
// picture size from the template's points and the retina scale. Photos stay off in the shipped game.
#include <gtest/gtest.h>

#include <string>

#include "core/startup/Platformer.h"
#include "ho/launch/LaunchTestSupport.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/GameObject.h"
#include "player/PlayerController.h"
#include "town/avatar/AvatarImageData.h"
#include "town/avatar/ScreenShotAdditionalInfo.h"
#include "town/avatar/ScreenshotPlayerInfo.h"

namespace {

// The retina state of Platformer and the leaderboard position are static. They are reset here so
// that neither the order of the tests nor a changed screen size affects another test.
class ScreenShotOverlaysTest : public qmtest::LaunchWorld {
protected:
    ScreenShotOverlaysTest() { Platformer::ResetForTests(); }
    ~ScreenShotOverlaysTest() override {
        Platformer::ResetForTests();
        ScreenShotInfoForHouse::leaderboardPosition = 0;
    }
    static PlayerInfoModel& Info() { return *PlayerController::Instance()->PlayerInfo(); }
    // Passing false to SetParent keeps the label's local placement instead of its world position.
    static engine::ui::UILabel* Label(engine::GameObject* parent, const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<engine::ui::UILabel>();
    }
    // Wires the overlay's references by hand, as no template is loaded. Init is left to the test,
    // because the place and the share picture have to be set up before it reads them.
    ScreenShotInfoForHouse* House() {
        auto* go = engine::GameObject::Create("HouseOverlay");
        auto* house = go->AddComponent<ScreenShotInfoForHouse>();
        house->nameMesh.Set(Label(go, "Name"));
        house->numMesh.Set(Label(go, "Place"));
        house->scoreMesh.Set(Label(go, "Score"));
        auto* figure = engine::GameObject::Create("Figure");
        figure->transform()->SetParent(go->transform(), false);
        house->avatarTexture.Set(figure->AddComponent<engine::ui::UITexture>());
        return house;
    }
};

}  // namespace

TEST_F(ScreenShotOverlaysTest, PhotosAreOffInTheShippedGame) {
    // The switch is static and is restored at the end. The check is an EXPECT and not an ASSERT,
    // so the restoring line runs even when it fails.
    const auto saved = ScreenshotMaker::developerSwitch;
    // With no switch installed, photos count as off.
    ScreenshotMaker::developerSwitch = nullptr;
    EXPECT_FALSE(ScreenshotMaker::IsEnabled());
    ScreenshotMaker::developerSwitch = saved;
}

TEST_F(ScreenShotOverlaysTest, NamesAreShortenedToEachOverlaysLimit) {
    struct Case {
        std::string name;
        int limit;
        std::string shown;
    };
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    // A name longer than the limit keeps limit minus two units and gets three dots: 16 leaves 14
    // letters, 17 characters with the dots, and 13 leaves 11. A name of exactly the limit stays
    // whole.
    for (const Case& c : {Case{twenty, 16, "ABCDEFGHIJKLMN..."}, Case{twenty, 13, "ABCDEFGHIJK..."},
                          Case{twenty.substr(0, 16), 16, twenty.substr(0, 16)},
                          Case{twenty.substr(0, 13), 13, twenty.substr(0, 13)}, Case{"", 13, ""},
                          // Counted in UTF-16 units like every name of the game: CJK characters are one each.
                          Case{"玩家的名字非常非常非常长了", 10, "玩家的名字非常非..."}})
        EXPECT_EQ(ScreenshotPlayerInfo::ShortName(c.name, c.limit), c.shown) << c.name << " / " << c.limit;

    auto* house = House();
    // The house overlay shortens to 16, while the player block below shortens the same name to 13.
    house->SetName(twenty);
    EXPECT_EQ(house->nameMesh.Get(house)->text(), "ABCDEFGHIJKLMN...");
    auto* blockGo = engine::GameObject::Create("Block");
    auto* block = blockGo->AddComponent<ScreenshotPlayerInfo>();
    block->nameMesh.Set(Label(blockGo, "Name"));
    block->scoreMesh.Set(Label(blockGo, "Score"));
    block->Init(twenty, 42);
    EXPECT_EQ(block->nameMesh.Get(block)->text(), "ABCDEFGHIJK...");
    EXPECT_EQ(block->scoreMesh.Get(block)->text(), "42");
}

TEST_F(ScreenShotOverlaysTest, TheHouseOverlayShowsNoPlaceForZeroAndGoesWithoutAnUnreadableFigure) {
    qmtest::QuietLog quiet;
    struct Case {
        const char* label;
        int place;
        std::string placeText;
        bool record;
    };
    // The order of the cases matters. The record and the log last for the whole test, so the case
    // without a share picture has to run before the one that writes a file and causes the load
    // message.
    for (const Case& c :
         {Case{"no place, no share picture", 0, "", false}, Case{"third, an unreadable share picture", 3, "3", true}}) {
        if (c.record) {
            const auto record = Info().GetSafeDynamicModelData<AvatarImageShareData>(
                AvatarImageShareData::DataTypeName, [] { return std::make_shared<AvatarImageShareData>(256, 512); });
            ASSERT_TRUE(record);
            // The file exists but holds plain text, so loading gets as far as decoding and fails
            // there.
            ASSERT_TRUE(engine::files::WriteAtomic(record->Path(), "not a picture"));
        }
        // The place is a static member that Init reads, so it is set first. Zero means no place
        // and is shown as an empty text, not as "0".
        ScreenShotInfoForHouse::leaderboardPosition = c.place;
        auto* house = House();
        house->Init();
        EXPECT_EQ(house->numMesh.Get(house)->text(), c.placeText) << c.label;
        // Without a texture the figure's object is switched off, so no blank rectangle shows.
        EXPECT_FALSE(house->avatarTexture.Get(house)->gameObject()->activeSelf()) << c.label << ": no full figure";
        EXPECT_FALSE(house->ShareTexture()) << c.label;
        // A missing picture is normal and logs nothing. Only a file that cannot be loaded leaves
        // the message.
        EXPECT_EQ(log_.Contains("Failed to load texture at"), c.record) << c.label;
    }
}

TEST_F(ScreenShotOverlaysTest, TheShadowKeepsItsMarginAndScalesTheRestWithTheName) {
    struct Case {
        float oldWidth, oldHalf, newHalf, width;
    };
    // The margin is 122. From 322 that leaves 200, which doubles with the half width from 100 to
    // 200: 122 + 400 = 522. A width of 122 has nothing to scale and stays. An old half of 0 gives
    // no ratio, so the width is returned unchanged.
    for (const Case& c : {Case{322, 100, 200, 522}, Case{322, 100, 100, 322}, Case{122, 50, 150, 122},
                          Case{222, 40, 20, 172}, Case{300, 0, 80, 300}})
        EXPECT_FLOAT_EQ(ScreenShotAdditionalInfo::ShadowWidth(c.oldWidth, c.oldHalf, c.newHalf), c.width)
            << c.oldWidth << " " << c.oldHalf << " -> " << c.newHalf;
}

TEST_F(ScreenShotOverlaysTest, ThePictureIsTheTemplatesPointsTimesTheRetinaScaleWithoutFraction) {
    struct Case {
        int screenW, screenH;
        float pointsW, pointsH;
        int w, h;
    };
    auto* maker = engine::GameObject::Create("Maker")->AddComponent<ScreenshotMaker>();
    // The fraction is dropped after scaling: 640.7 times 2 is 1281.4 and gives 1281, where cutting
    // first would give 1280. A template size of zero falls back to the screen's own size.
    for (const Case& c : {Case{1024, 768, 640.7f, 480.5f, 640, 480}, Case{2048, 1536, 640.7f, 480.5f, 1281, 961},
                          Case{1024, 768, 0, 0, 1024, 768}}) {
        app().device().screenWidth = c.screenW;
        app().device().screenHeight = c.screenH;
        // The scale follows from the screen size, so Platformer is reset and initialised again
        // after each change. Otherwise the second row would be measured with the scale of the
        // first.
        Platformer::ResetForTests();
        Platformer::Init();
        maker->textureSize = {c.pointsW, c.pointsH};
        EXPECT_EQ(maker->width(), c.w) << c.screenW << " " << c.pointsW;
        EXPECT_EQ(maker->height(), c.h) << c.screenW << " " << c.pointsH;
    }
}
