/*
 * Lays sprites under a background at three screen sizes and checks that sliced and tiled ones are
 * widened by the screen's shape relative to 1024 x 768, while heights and a plain sprite's scale
 * stay as they were.
 */
#include <gtest/gtest.h>

#include "minigames/frame/MiniGameBackground.h"
#include "platform/atlas/AtlasSlicedSprite.h"
#include "support/TestSupport.h"

namespace {

class MiniGameBackgroundTest : public qmtest::AppTest {};

}  // namespace

TEST_F(MiniGameBackgroundTest, SlicedAndTiledSpritesWidenToTheScreensShape) {
    struct Case {
        int w, h;
        float factor;
    };
    // 2048 x 1536 is larger but has the same 4:3 shape, so its factor is 1: shape counts, not
    // size.
    for (const Case& c :
         {Case{2436, 1125, (2436.f / 1125.f) / (1024.f / 768.f)}, Case{1024, 768, 1.f}, Case{2048, 1536, 1.f}}) {
        app().device().screenWidth = c.w;
        app().device().screenHeight = c.h;
        auto* root = engine::GameObject::Create("Background");
        root->AddComponent<MiniGameBackground>();
        auto* sliced =
            engine::GameObject::Create("Sliced", root->transform())->AddComponent<engine::AtlasSlicedSprite>();
        sliced->dimensions = {400, 300};
        // The tiled sprite sits one level deeper, so a search of direct children alone would miss
        // it.
        auto* deep = engine::GameObject::Create("Row", root->transform());
        auto* tiled = engine::GameObject::Create("Tiled", deep->transform())->AddComponent<engine::AtlasTiledSprite>();
        tiled->dimensions = {100, 50};
        auto* plain = engine::GameObject::Create("Plain", root->transform())->AddComponent<engine::AtlasSprite>();
        Frames(1);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        // On the wide screen the factor is 1.624, so 400 becomes 649.6 and the tiled 100 becomes
        // 162.4.
        EXPECT_NEAR(sliced->dimensions.x, 400 * c.factor, 1e-3) << at;
        EXPECT_NEAR(tiled->dimensions.x, 100 * c.factor, 1e-3) << at;
        EXPECT_EQ(sliced->dimensions.y, 300) << at;
        EXPECT_EQ(tiled->dimensions.y, 50) << at;
        EXPECT_EQ(plain->scale(), (engine::Vector3{1, 1, 1})) << at;
        engine::GameObject::DestroyImmediate(root);
    }
    EXPECT_NEAR((2436.f / 1125.f) / (1024.f / 768.f), 1.624f, 1e-3);
}
