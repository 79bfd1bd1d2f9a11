/*
 * Checks the hammer hint, first its two plain calculations and then the whole tool. The threshold,
 * taken from the view, decides which objects count as neighbours, and the one with the most
 * neighbours is where the camera goes if it is off screen. A zoomed-in view or a far group delays
 * the strike, which then lifts the objects, dips background pictures and kicks the camera. The
 * tool ends with the last landing, while the dips and the kick may run on.
 */
#include <gtest/gtest.h>

#include "ToolsSupport.h"
#include "ho_ui/tools/HOHammerHint.h"
#include "platform/atlas/AtlasSprite.h"

namespace {

using toolstest::Vector2;
using toolstest::Vector3;

class HOHammerHintTest : public toolstest::ToolsWorld {
protected:
    void Press() { hm->StartHint(HOHammerHint::Path); }
    float Y(int i) { return Visual(i)->transform()->position().y; }
    // A background picture under the Scene layer, with a child sprite that must not dip on its own.
    engine::GameObject* Picture(Vector2 at) {
        auto* go = engine::GameObject::Create("Picture", scene->transform());
        go->transform()->SetPosition({at.x, at.y, 20});
        go->AddComponent<engine::AtlasSprite>();
        engine::GameObject::Create("Detail", go->transform())->AddComponent<engine::AtlasSprite>();
        return go;
    }
};

}  // namespace

TEST(HOHammerMassCentre, TheObjectWithTheMostNeighboursWithinTheThresholdTheFirstWinningATie) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        float threshold;
        std::size_t centre;
    };
    // In the first row points 1, 2 and 3 lie at most 64 apart, so each has two neighbours and the
    // lowest index wins. In the last two rows a spacing of 100 gives no point a neighbour at
    // threshold 100, hence 0, while at 101 point 3 has both 300 and 500 beside it. An empty list
    // also gives 0, which is then no valid index.
    for (const Case& c : {
             Case{"three close together, two apart: the first of the three",
                  {{-900, 0}, {400, 0}, {450, 30}, {420, 60}, {900, 700}},
                  200,
                  1},
             Case{"a tie: the first", {{0, 0}, {10, 0}, {500, 0}, {510, 0}}, 100, 0},
             Case{"one object", {{700, 700}}, 640, 0},
             Case{"none", {}, 640, 0},
             Case{
                 "exactly the threshold apart is not closer", {{0, 0}, {100, 0}, {300, 0}, {400, 0}, {500, 0}}, 100, 0},
             Case{"just closer", {{0, 0}, {100, 0}, {300, 0}, {400, 0}, {500, 0}}, 101, 3},
         })
        EXPECT_EQ(HOHammerHint::MassCentre(c.points, c.threshold), c.centre) << c.name;
}

// The diagonal of 1024 x 768 is 1280, and half of it 640. Without a camera the result is 0, at
// which no point has a neighbour.
TEST_F(HOHammerHintTest, TheThresholdIsHalfTheViewsDiagonalInWorldUnits) {
    // 1024 x 768 units seen: a viewport-sized length (under 1) would leave every object alone in its group.
    EXPECT_FLOAT_EQ(HOHammerHint::Threshold(SceneCam()), 640);
    EXPECT_EQ(HOHammerHint::Threshold(nullptr), 0);
}

TEST_F(HOHammerHintTest, TheStrikeLiftsEachListedObjectInFrontAndTheToolEndsWhenTheLastLands) {
    Play({{300, 100}});
    played.clear();
    Press();
    EXPECT_TRUE(Played(HOHammerHint::StrikeSound)) << "on screen: the strike at once";
    EXPECT_FALSE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer)) << "no pinch or pan meanwhile";
    EXPECT_EQ(Visual(0)->transform()->position().z, CamPos().z + 10);
    float top = 100;
    int frames = 0;
    while (hm->IsProcess() && frames < 100) {
        Tick(1, 0.01f);
        ++frames;
        top = std::max(top, Y(0));
        // Asked again because the tick may have landed the object, which puts its depth back to
        // OrgZ.
        if (hm->IsProcess()) {
            EXPECT_EQ(Visual(0)->transform()->position().z, CamPos().z + 10);
        }
    }
    EXPECT_GE(top, 130 - 1) << "a rise of 30 to 50";
    EXPECT_LE(top, 150 + 1);
    EXPECT_GE(frames, 65) << "one object lands 0.65 to 1.2 s after the strike";
    EXPECT_LE(frames, 121);
    EXPECT_EQ(Y(0), 100);
    EXPECT_EQ(Visual(0)->transform()->position().z, OrgZ);
    EXPECT_TRUE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer));
}

TEST_F(HOHammerHintTest, PicturesDipAndTheCameraKicksWhileTheToolMayHaveEnded) {
    Play({{300, 100}});
    auto* picture = Picture({-200, -50});
    Press();
    Tick(10);  // 0.5 s
    // At 0.5 s both are at their extreme, 5 down: -50 to -55 and 384 to 379. The kick is back at 1
    // s, the picture only at 1.5 s.
    EXPECT_NEAR(picture->transform()->position().y, -55, 0.01f);
    EXPECT_NEAR(SceneCam()->orthographicSize(), 379, 0.01f);
    // A dip of its own on top of its parent's would put the child at -60.
    EXPECT_NEAR(picture->transform()->Find("Detail")->position().y, -55, 0.01f) << "moved with its picture only";
    Tick(10);
    EXPECT_NEAR(SceneCam()->orthographicSize(), 384, 0.01f) << "in and back out";
    Tick(10);
    EXPECT_NEAR(picture->transform()->position().y, -50, 0.01f) << "back over 1 s";
    EXPECT_FALSE(hm->IsProcess());
}

TEST_F(HOHammerHintTest, AZoomedInViewZoomsOutFirstAndTheStrikeWaitsForIt) {
    Play({{300, 100}});
    zoomer->SetCurrentZoom(150);
    ASSERT_TRUE(zoomer->IsZoom());
    played.clear();
    Press();
    // The strike falls between 0.25 s and 0.55 s after the press, once the view is zoomed out.
    Tick(5);
    EXPECT_FALSE(Played(HOHammerHint::StrikeSound));
    EXPECT_EQ(Y(0), 100);
    Tick(6);
    EXPECT_FALSE(zoomer->IsZoom());
    EXPECT_TRUE(Played(HOHammerHint::StrikeSound));
}

TEST_F(HOHammerHintTest, AnOffScreenMassCentreBringsTheCameraFirst) {
    // The first two are about 54 apart and the third is over 780 from either, beyond the 640
    // threshold. The first two tie with one neighbour each, so the camera heads for (900, 600).
    Play({{900, 600}, {950, 620}, {300, 100}});
    played.clear();
    Press();
    EXPECT_FALSE(Played(HOHammerHint::StrikeSound));
    Tick(5);
    EXPECT_NEAR(CamPos().x, 450, 1) << "half way to the group, linear";
    Tick(5);
    EXPECT_EQ(CamPos().xy(), Vector2(zoomer->MoveArea().xMax(), zoomer->MoveArea().yMax())) << "clamped";
    EXPECT_TRUE(Played(HOHammerHint::StrikeSound));
    Tick(30);
    EXPECT_FALSE(hm->IsProcess());
}

TEST_F(HOHammerHintTest, TheKickRunsOnBothCopyCamerasOfATwoPictureView) {
    Play({{300, 100}});
    std::vector<engine::Camera*> copies;
    for (const char* name : {"Left", "Right"}) {
        auto* cam = engine::GameObject::Create(name, scene->transform())->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(384);
        cam->SetCullingMask(~0);
        copies.push_back(cam);
        zoomer->copyToCameras.emplace_back(cam);
    }
    Press();
    Tick(10);
    for (auto* cam : copies) EXPECT_NEAR(cam->orthographicSize(), 379, 0.01f) << cam->name();
    zoomer->copyToCameras.clear();
}

TEST_F(HOHammerHintTest, AnObjectTakenOffTheBoardMidJumpDoesNotHoldTheEnd) {
    Play({{300, 100}, {400, 100}});
    Press();
    // 0.1 s in, before the earliest landing at 0.65 s, so the object goes while still in the air;
    // the tool must then end without its landing.
    Tick(2);
    engine::GameObject::Destroy(Visual(1)->gameObject());
    Tick(30);
    EXPECT_FALSE(hm->IsProcess());
    EXPECT_EQ(finished, 1);
}
