// The animated map ground: normal maps taking turns, the blend value, the scrolling offset and the second UV set.
#include <gtest/gtest.h>

#include "platform/engine/resources/Resources.h"
#include "support/TestSupport.h"
#include "town/map/MapBackground.h"

namespace {

class MapBackgroundTest : public qmtest::AppTest {
protected:
    // The argument is JSON text spliced into the template, so it must be a whole array such as
    // ["N0", "N1"], or [] for no maps.
    MapBackground* Make(const std::string& textures) {
        const auto tpl = engine::Resources::ParseTemplate(
            R"({"name": "Ground", "components": [{"type": "MapBackground", "collection": "TownMap",
                "spriteName": "LabelBackground", "dimensions": [150, 30], "BlendingTime": 1,
                "OffsetSpeed": [0.5, 0.25], "DistortTextures": )" +
                textures + "}]}",
            "test");
        auto* go = engine::Resources::Instantiate(*tpl);
        Frames(1);  // starts, builds the mesh
        return go->GetComponent<MapBackground>();
    }
    // An empty slot answers "(none)", so a missing texture can be compared like a name and is not
    // dereferenced.
    static std::string Slot(MapBackground* b, const std::string& property) {
        const auto t = b->SharedMaterial()->GetTexture(property);
        return t ? t->name : "(none)";
    }
};

TEST_F(MapBackgroundTest, ThreeMapsTakeTurnsOnceASecondWhileTheBlendRisesAndTheOffsetGrows) {
    auto* b = Make(R"(["N0", "N1", "N2"])");
    ASSERT_TRUE(b);
    const auto material = b->SharedMaterial();
    // Make has already run a frame, so the timer and the offset go back to zero. The sums below
    // then count just the 13 updates of the loop.
    b->blendingCurrTime = 0;
    b->texOffset = {};
    std::vector<std::pair<std::string, std::string>> slots;
    for (int quarter = 1; quarter <= 13; ++quarter) {
        b->OnUpdate(0.25f);
        const float blend = material->GetFloat(MapBackground::NormalsBlend, -1);
        EXPECT_GE(blend, 0.f);
        EXPECT_LE(blend, 1.f);
        // Steps 5, 9 and 13 are sampled, each one step after a full second. The sample therefore
        // doesn't depend on which side of the exact second the swap falls.
        if (quarter % 4 == 1 && quarter > 1)
            slots.emplace_back(Slot(b, MapBackground::NormalMap1), Slot(b, MapBackground::NormalMap2));
        // Three steps of 0.25 s out of a BlendingTime of 1 s give 0.75.
        if (quarter == 3) {
            EXPECT_FLOAT_EQ(blend, 0.75f);
        }
    }
    EXPECT_EQ(slots, (std::vector<std::pair<std::string, std::string>>{{"N0", "N1"}, {"N1", "N2"}, {"N2", "N0"}}));
    // 3.25 s at speeds of 0.5 and 0.25 give 1.625 and 0.8125: the x offset runs past 1 and is not
    // wrapped.
    EXPECT_FLOAT_EQ(material->GetTextureOffset(MapBackground::NormalMap1).x, 13 * 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(material->GetTextureOffset(MapBackground::NormalMap1).y, 13 * 0.25f * 0.25f);
}

TEST_F(MapBackgroundTest, WithoutMapsTheOffsetStillMovesAndOneErrorIsLogged) {
    qmtest::QuietLog quiet;
    auto* b = Make("[]");
    ASSERT_TRUE(b);
    // Twenty updates cover five blending times, so an error logged at each update or each swap
    // would be counted more than once.
    for (int i = 0; i < 20; ++i) b->OnUpdate(0.25f);
    EXPECT_EQ(log_.Count("no distort textures"), 1);
    EXPECT_EQ(Slot(b, MapBackground::NormalMap1), "(none)");
    EXPECT_GT(b->SharedMaterial()->GetTextureOffset(MapBackground::NormalMap1).x, 0.f);
}

TEST_F(MapBackgroundTest, TheSecondUVSetRunsOnAcrossTheTiles) {
    auto* b = Make(R"(["N0"])");
    ASSERT_TRUE(b);
    const auto& mesh = b->mesh();
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.uv2.size(), mesh.uv.size());
    ASSERT_GE(mesh.vertices.size(), 8u) << "150 units of a 64-unit frame: more than one tile";
    // Along x the second set grows with the vertex position at one rate over every tile.
    const auto& v = mesh.vertices;
    // The rate comes from vertices 0 and 2 of the first tile, which must differ in x for the
    // division to hold. The loop then applies it to the whole mesh, where a second set starting
    // over at a tile's edge would miss the expected value.
    const float rate = (mesh.uv2[2].x - mesh.uv2[0].x) / (v[2].x - v[0].x);
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(mesh.uv2[i].x - mesh.uv2[0].x, rate * (v[i].x - v[0].x), 1e-4f) << "vertex " << i;
    // A constant second set has a rate of zero and would pass the loop, so it is ruled out here.
    EXPECT_NE(rate, 0.f);
}

}  // namespace
