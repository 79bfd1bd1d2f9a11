/*
 * Checks which additions a play gets from its scene modifiers and what the opening zoom, the
 * mirror, the night and the fog do to the scene. Mode picks the modifiers, Start builds the scene
 * and applies the additions, and Init follows only where a test asks for it. A zoomer made before
 * Start lets the opening run at once; without one it waits for the zoomer's announcement. Tests
 * with several plays dispose of each play before the next starts, so that input locks and static
 * event handlers are released first.
 */
#include <gtest/gtest.h>

#include <utility>

#include <typeinfo>

#include "ModesSupport.h"
#include "content/skeleton/UISkeletonWidget.h"
#include "ho/modes/HOGameAmuletAddition.h"
#include "ho/modes/HOGameDiffAddition.h"
#include "ho/modes/HOGameMirrorAddition.h"
#include "ho/modes/HOGameMorphAddition.h"
#include "ho/modes/HOGameStandartSurveyAddition.h"
#include "ho/modes/HOGameWanderingFog.h"
#include "ho/modes/HOGameWanderingFogAddition.h"
#include "ho/modes/NightAddition.h"
#include "ho_ui/tools/HOFlashLightHint.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Application.h"
#include "scene/InputHelper.h"

using namespace modestest;
using engine::Vector3;

namespace {

class ModeAdditions : public ModesWorld {
protected:
    // Compares exact types, so a subclass would not pass for its base, and an addition of a type
    // not listed gives no entry. The order is that of ModeAdditions.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const auto& a : game->ModeAdditions()) {
            const auto& t = typeid(*a);
            if (t == typeid(HOGameMirrorAddition)) out.push_back("mirror");
            if (t == typeid(HOGameDiffAddition)) out.push_back("diff");
            if (t == typeid(NightAddition)) out.push_back("night");
            if (t == typeid(HOGameWanderingFogAddition)) out.push_back("fog");
            if (t == typeid(HOGameMorphAddition)) out.push_back("morph");
            if (t == typeid(HOGameStandartSurveyAddition)) out.push_back("opening");
            if (t == typeid(HOGameAmuletAddition)) out.push_back("amulet");
        }
        return out;
    }
    bool Locked() const { return InputHelper::State() == InputHelper::StateOfInput::OFF; }
};

TEST_F(ModeAdditions, OnePerSceneModifierInOrderThenTheOpeningUnlessDifferencesThenTheAmulets) {
    struct Case {
        // An initializer_list only points at its elements; the arrays behind these live as long as
        // cases, which outlasts the loop.
        std::initializer_list<SM> modifiers;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {{SM::HOClassicGame}, {"opening", "amulet"}},
        {{SM::HONightGame, SM::HOMirrorGame}, {"night", "mirror", "opening", "amulet"}},
        {{SM::HOMirrorGame, SM::HOWanderingFogGame}, {"mirror", "fog", "opening", "amulet"}},
        {{SM::HODiffGame}, {"diff", "amulet"}},
        {{SM::HOMorphGame}, {"morph", "opening", "amulet"}},
    };
    for (const auto& c : cases) {
        Mode(c.modifiers);
        Start(qmtest::GridObjects(4), false);
        EXPECT_EQ(Kinds(), c.kinds);
        game->Dispose();
        engine::GameObject::DestroyImmediate(hoa->gameObject());
    }
    // Only the night and fog additions are undone by the play's base.
    Mode({SM::HONightGame, SM::HOWanderingFogGame});
    Start(qmtest::GridObjects(2), false);
    // ModeAdditions would also list the opening and the amulets here; GameAdditions holds just
    // these two.
    ASSERT_EQ(game->GameAdditions.size(), 2u);
    EXPECT_EQ(typeid(*game->GameAdditions[0]), typeid(NightAddition));
    EXPECT_EQ(typeid(*game->GameAdditions[1]), typeid(HOGameWanderingFogAddition));
}

// ---- the opening

TEST_F(ModeAdditions, OpeningZoomsOutFromTheTargetZoomOverTheOriginWithInputLocked) {
    auto* z = MakeZoomer({2048, 1536}, 150);
    Place(z, 300, 200);
    Start(qmtest::GridObjects(4), false);
    auto* opening = Addition<HOGameStandartSurveyAddition>();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->mainCamera.Get(), SceneCam());
    // The zoom jumps to 150 over the clamped origin and starts back to 100 at once.
    EXPECT_FLOAT_EQ(z->CurrentZoom(), 150);
    EXPECT_NEAR(CamPos().x, 0, 1e-3);
    EXPECT_NEAR(CamPos().y, 0, 1e-3);
    EXPECT_TRUE(z->IsZoomingOut());
    EXPECT_TRUE(Locked());
    EXPECT_EQ(InputHelper::OwnerCount(), 1);
    // Ease-out cubic: half the time brings seven eighths of the way.
    Tick(15);
    // Fifteen frames of 0.05 s are half of the 1.5 s. The share still to go is 0.5 cubed = 0.125,
    // so 43.75 of the 50 are done and the zoom stands near 106.25.
    EXPECT_NEAR(z->CurrentZoom(), 150 - 50 * 0.875f, 0.5f);
    EXPECT_TRUE(Locked());
    Tick(15);
    EXPECT_FLOAT_EQ(z->CurrentZoom(), 100);
    Tick(1);  // the finish is announced when the tween completes
    EXPECT_FALSE(Locked());
    EXPECT_EQ(InputHelper::OwnerCount(), 0);
}

TEST_F(ModeAdditions, OpeningWaitsForTheZoomerRunsTwiceInMorphAndNeverInDifferencesOrATutorial) {
    // No zoomer yet: the opening waits for its announcement.
    Start(qmtest::GridObjects(4), false);
    EXPECT_FALSE(Locked());
    // MakeZoomer announces the new zoomer, which starts the waiting opening within this call; no
    // Tick is needed before the checks.
    auto* z = MakeZoomer({2048, 1536}, 150);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(z->IsZoomingOut());
    // Thirty frames for the zoom and one for the announcement of its finish.
    Tick(31);
    EXPECT_FALSE(Locked());
    game->Dispose();
    engine::GameObject::DestroyImmediate(hoa->gameObject());

    // Morph: its own opening and the standard one; both end unlocked.
    Mode({SM::HOMorphGame});
    Start(qmtest::GridObjects(4), false);
    // Each of the two openings holds its own lock, so input stays off until both have let go.
    EXPECT_EQ(InputHelper::OwnerCount(), 2);
    EXPECT_FLOAT_EQ(z->CurrentZoom(), 150);
    Tick(31);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(InputHelper::OwnerCount(), 0);
    game->Dispose();
    engine::GameObject::DestroyImmediate(hoa->gameObject());

    // Differences: no opening zoom.
    Mode({SM::HODiffGame});
    Start(qmtest::GridObjects(4), false);
    // The zoomer is the one used above, back at 100; an opening would have thrown it to 150.
    EXPECT_FLOAT_EQ(z->CurrentZoom(), 100);
    game->Dispose();
    engine::GameObject::DestroyImmediate(hoa->gameObject());

    // A tutorial scene: none at all.
    auto* previous = app().activeScene();
    app().CreateScene("HOTutorial2");
    Mode({});
    Start(qmtest::GridObjects(4), false);
    EXPECT_FLOAT_EQ(z->CurrentZoom(), 100);
    EXPECT_FALSE(Locked());
    game->Dispose();
    app().SetActiveScene(previous);
}

TEST_F(ModeAdditions, OpeningAtTargetZoom100UnlocksAtOnceAndAPlayLeftWhileWaitingLeavesNothing) {
    auto* z = MakeZoomer({2048, 1536}, 100);
    Start(qmtest::GridObjects(4), false);
    // From 100 to 100 there is nothing to tween, so no finish would come to release a lock taken
    // here.
    EXPECT_FALSE(Locked()) << "no zoom-out starts and none finishes";
    EXPECT_FALSE(z->IsZoomingOut());
    game->Dispose();
    engine::GameObject::DestroyImmediate(hoa->gameObject());
    // Without this the next play would find a ready zoomer and have nothing to wait for.
    engine::GameObject::DestroyImmediate(z);
    Tick(1);

    // Left before the next scene's zoomer is ready: that zoomer must not lock input for a play long gone.
    const auto listeners = CameraZoomer::OnZoomInitializationComplete.Count();
    Start(qmtest::GridObjects(4), false);
    // The waiting opening hangs on this static event, which outlives the play; Dispose has to take
    // the handler off again.
    EXPECT_GT(CameraZoomer::OnZoomInitializationComplete.Count(), listeners);
    game->Dispose();
    EXPECT_EQ(CameraZoomer::OnZoomInitializationComplete.Count(), listeners);
    auto* next = MakeZoomer({2048, 1536}, 150);
    // The new zoomer has announced itself by now, so free input and a zoom of 100 show that the
    // old play did not answer.
    EXPECT_FALSE(Locked());
    EXPECT_FLOAT_EQ(next->CurrentZoom(), 100);
}

// ---- mirror

TEST_F(ModeAdditions, MirrorReflectsEveryTransformUnderTheSceneLayerButTheCameras) {
    Mode({SM::HOMirrorGame});
    auto* group = engine::GameObject::Create("Group", scene->transform());
    group->transform()->SetPosition({100, 5, 0});
    auto* child = engine::GameObject::Create("Child", group->transform());
    child->transform()->SetLocalPosition({30, 0, 0});
    auto* hidden = engine::GameObject::Create("Hidden", child->transform());
    hidden->transform()->SetLocalPosition({-70, 2, 0});
    // Inactive objects have to be reflected too; a search that skips them would leave this one and
    // its skeleton unturned.
    hidden->SetActive(false);
    auto* sprite = child->AddComponent<engine::AtlasSprite>();
    auto* skeleton = hidden->AddComponent<UISkeletonWidget>();
    const Vector3 camera = CamPos();
    Start(qmtest::GridObjects(2), false);

    EXPECT_NEAR(group->transform()->position().x, -100, 1e-4);
    EXPECT_NEAR(child->transform()->position().x, -130, 1e-4);
    // In world terms the child was at 100 + 30 = 130 and this one at 130 - 70 = 60; x changes sign
    // and y stays 5 + 2 = 7.
    EXPECT_NEAR(hidden->transform()->position().x, -60, 1e-4);
    EXPECT_NEAR(hidden->transform()->position().y, 7, 1e-4);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_TRUE(skeleton->initialFlipX);
    EXPECT_EQ(CamPos(), camera);
}

// ---- night

TEST_F(ModeAdditions, NightFlashlightLivesWithThePlayAndWrongTapsAreNotCounted) {
    Mode({SM::HONightGame});
    Start(qmtest::GridObjects(4));
    auto* night = Addition<NightAddition>();
    ASSERT_TRUE(night && night->hint);
    auto* light = dynamic_cast<HOFlashLightHint*>(night->hint.get());
    ASSERT_TRUE(light) << "made by the maker the tools' library installs";
    EXPECT_EQ(HOFlashLightHint::Instance(), light);
    EXPECT_EQ(light->HintManager(), nullptr);
    EXPECT_TRUE(light->Running());
    // The night's flashlight is the hand-steered tool itself, not a look-alike of it.
    EXPECT_NE(dynamic_cast<HOManuallyHint*>(static_cast<HOHint*>(light)), nullptr);
    // Goes through the background's sink, the way a tap that hits no object would; twelve in a row
    // leave the counter at 0.
    for (int i = 0; i < 12; ++i) hoa->BackgroundInputSink()->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(game->failureTapCounter, 0);
    game->ActivateTapFailureCounter();
    hoa->BackgroundInputSink()->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(game->failureTapCounter, 0);
    game->Dispose();
    EXPECT_FALSE(light->Running());
}

TEST_F(ModeAdditions, WithoutAFlashlightMakerTheNightPlayGoesOnLitAndSaysSo) {
    qmtest::QuietLog quiet;
    qmtest::LogCapture log;
    // The maker is held in a static reached by reference. It is put back straight after Start,
    // ahead of the ASSERT lines that can leave the test early.
    const auto maker = std::exchange(NightAddition::MakeFlashLight(), nullptr);
    Mode({SM::HONightGame});
    Start(qmtest::GridObjects(4));
    NightAddition::MakeFlashLight() = maker;
    auto* night = Addition<NightAddition>();
    ASSERT_TRUE(night);
    EXPECT_FALSE(night->hint);
    EXPECT_EQ(HOFlashLightHint::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Night play without a flashlight"));
    EXPECT_TRUE(game->Playable());
}

// ---- wandering fog

TEST_F(ModeAdditions, FogMakesItsCloudsOneNearerEachUnderAnEmptyHolder) {
    MakeZoomer({960, 640});
    auto fog = state_->GetModel<HOWanderingFogSettings>(HOWanderingFogSettings::Path);
    ASSERT_TRUE(fog);
    fog->SetCount(0);
    Mode({SM::HOWanderingFogGame});
    Start(qmtest::GridObjects(2), false);
    auto* holder = Addition<HOGameWanderingFogAddition>()->Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "WanderingFog");
    EXPECT_EQ(holder->transform()->parent(), scene->transform());
    EXPECT_EQ(holder->transform()->childCount(), 0);
    game->Dispose();
    engine::GameObject::DestroyImmediate(hoa->gameObject());

    // Mode is not called again: Start reuses the modifiers kept in the fixture.
    fog->SetCount(3);
    Start(qmtest::GridObjects(2), false);
    holder = Addition<HOGameWanderingFogAddition>()->Holder();
    // One frame lets the clouds start before their particles and rect are read.
    Tick(1);
    const auto clouds = holder->GetComponentsInChildren<HOGameWanderingFog>();
    ASSERT_EQ(clouds.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* c = clouds[i];
        EXPECT_FLOAT_EQ(c->positionZ, 50.f - float(i));
        ASSERT_TRUE(c->particles);
        EXPECT_EQ(c->particles->transform()->localPosition(), (Vector3{0, 0, c->positionZ}));
        EXPECT_EQ(c->particles->transform()->localScale(), (Vector3{400, 1, 400}));
        // The 960 x 640 picture centred on the origin: the corner is at minus half of each side.
        EXPECT_EQ(c->rect, (engine::Rect{-480, -320, 960, 640}));
        EXPECT_EQ(c->gameObject()->layer(), scene->gameObject()->layer());
        EXPECT_EQ(c->particles->layer(), scene->gameObject()->layer());
    }
}

TEST_F(ModeAdditions, FogCloudsStayInTheAreaWithDrawnSpeedsLegsAndTurns) {
    MakeZoomer({960, 640});
    // Made by hand without the fog addition, so the test can set its fields and call Step itself.
    auto* cloud = engine::GameObject::Create("Cloud", scene->transform())->AddComponent<HOGameWanderingFog>();
    Tick(1);
    EXPECT_TRUE(cloud->rect.Contains({cloud->position.x, cloud->position.y}));
    EXPECT_FLOAT_EQ(cloud->position.z, 50);
    // At a corner both axes turn inward in the same frame.
    cloud->position = {cloud->rect.xMax(), cloud->rect.yMin(), 50};
    // Unit length (0.36 + 0.64 = 1) and pointing out of the area on both axes, since the position
    // is at the largest x and the smallest y.
    cloud->direct = {0.6f, -0.8f, 0};
    // Far more than one step covers, so a change of direction comes from the edge and not from the
    // end of a leg.
    cloud->distance = 1000;
    cloud->Step(0.05f);
    EXPECT_LT(cloud->direct.x, 0);
    EXPECT_GT(cloud->direct.y, 0);
    EXPECT_LT(cloud->position.x, cloud->rect.xMax());
    for (int i = 0; i < 200; ++i) {
        const float before = std::atan2(cloud->direct.y, cloud->direct.x);
        cloud->NextDirection(false);
        // The raw difference can be off by a full turn: from 3.0 to -3.0 it is -6.0, which the
        // loops below bring to about 0.28.
        float turn = std::atan2(cloud->direct.y, cloud->direct.x) - before;
        while (turn > 3.1416f) turn -= 6.2832f;
        while (turn < -3.1416f) turn += 6.2832f;
        EXPECT_LE(std::abs(turn), 45.f * 3.1416f / 180.f + 1e-3f);
        EXPECT_GE(cloud->speed, 40);
        EXPECT_LE(cloud->speed, 60);
        EXPECT_GE(cloud->distance, 50);
        EXPECT_LE(cloud->distance, 150);
    }
    // A leg ends when its distance is used up.
    cloud->position = {0, 0, 50};
    // Drawn speeds are at least 40, so a step of 0.05 s covers 2 units or more and uses up this
    // leg.
    cloud->distance = 1;
    const auto direction = cloud->direct;
    cloud->Step(0.05f);
    EXPECT_NE(cloud->direct, direction);
}

}  // namespace
