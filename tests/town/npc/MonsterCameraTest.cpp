// A monster brought into view by the map (a zoomed camera zooms out, then centres it and follows it until the
// player pans), and its death effect: hidden until the death, its portal shown after its delay.
#include "scene/ZoomerTestSupport.h"

#include "core/startup/BaseLogicController.h"
#include "platform/engine/physics/Collider.h"
#include "town/map/MapController.h"
#include "town/npc/Monster.h"
#include "town/npc/MonsterHideEffect.h"

namespace {

using zoomtest::Vector2;
using zoomtest::Vector3;

class MonsterCameraTest : public zoomtest::ZoomerFixture {
protected:
    ~MonsterCameraTest() override { LogicControllersList::DisposeAll(); }
    // A bare monster on the scene layer at a world point; no walk.
    Monster* MakeMonster(float x, float y) {
        auto* go = engine::GameObject::Create("Grumbler_1", scene->transform());
        go->transform()->SetPosition({x, y, 0});
        go->AddComponent<engine::BoxCollider>();
        return go->AddComponent<Monster>();
    }
};

TEST_F(MonsterCameraTest, AZoomedViewZoomsOutCentresTheMonsterAndFollowsItUntilThePlayerPans) {
    auto* z = MakeZoomer({4096, 3072}, 50);
    z->SetCurrentZoom(150);
    ASSERT_TRUE(CameraZoomer::CanMakeZoomOut());
    auto* monster = MakeMonster(300, 200);
    ASSERT_TRUE(monster->ScrollCameraToShow());
    Frames(80, kFrame);  // the zoom-out, then the scroll of at most 2 s
    EXPECT_FLOAT_EQ(z->CurrentZoom(), 100);
    EXPECT_NEAR(CamPos().x, 300, 1);
    EXPECT_NEAR(CamPos().y, 200, 1);
    EXPECT_TRUE(monster->IsFollowed());

    monster->transform()->SetPosition({200, 100, 0});
    Frames(90, kFrame);  // a leg that may have begun before the move, then one after it
    EXPECT_NEAR(CamPos().x, 200, 1) << "the camera follows the walking monster";
    EXPECT_NEAR(CamPos().y, 100, 1);

    Pan(z, {Vector2{512, 384}, Vector2{560, 384}, Vector2{600, 384}});
    EXPECT_FALSE(monster->IsFollowed());
    EXPECT_EQ(monster->MoveCameraID, -1);
    Frames(40, kFrame);  // the pan's own glide
    const auto after = CamPos();
    monster->transform()->SetPosition({0, 0, 0});
    Frames(60, kFrame);
    EXPECT_NEAR(CamPos().x, after.x, 1) << "no follow after the player's pan";
}

TEST_F(MonsterCameraTest, TheDeathEffectShowsItsPortalAfterItsDelayAndCallsBackAfterItsEnd) {
    auto* monster = MakeMonster(0, 0);
    auto* effectObj = engine::GameObject::Create("HideEffect", monster->transform());
    auto* portal = engine::GameObject::Create("Portal", effectObj->transform());
    portal->SetActive(false);
    auto* effect = effectObj->AddComponent<MonsterHideEffect>();
    effect->portal.Set(portal);
    effect->portalDelay = 0.5f;
    effect->completeDelay = 1.f;
    effectObj->SetActive(false);
    int done = 0;
    effect->Play([&done] { ++done; });
    EXPECT_TRUE(effectObj->activeSelf());
    Frames(9, kFrame);
    EXPECT_FALSE(portal->activeSelf()) << "0.45 s";
    Frames(2, kFrame);
    EXPECT_TRUE(portal->activeSelf()) << "0.55 s";
    EXPECT_TRUE(log_.Contains("Monster death effect: the portal opens"));
    EXPECT_EQ(done, 0);
    Frames(10, kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(effectObj->activeSelf());
}

}  // namespace
