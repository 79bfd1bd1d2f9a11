/*
 * Runs three scene effects on real game objects and checks what they leave on materials, line
 * positions and references. The shield cases share one builder, which hands back the material so a
 * test can read texture slots and offsets after a chosen number of frames. The lightning case
 * follows a moving point frame by frame against its allowed radius. The last case loads the
 * shipped templates and checks that their references resolve.
 */
#include <gtest/gtest.h>

#include "core/text/Randomizer.h"
#include "platform/engine/objects/LineRenderer.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/engine/resources/Resources.h"
#include "scene/effects/LightingPointMover.h"
#include "scene/effects/SelectionOutlineRenderer.h"
#include "scene/effects/Shield.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

using SceneEffects = qmtest::AppTest;

// The object stays inactive until the end, so the component wakes with its textures and speeds
// already set. Only OffsetSpeed1 is given a value, which lets a test tell the two layers apart.
Shield* MakeShield(int textures, std::shared_ptr<Material>& material) {
    auto* go = GameObject::Create("Shield");
    go->SetActive(false);
    material = std::make_shared<Material>();
    go->AddComponent<MeshRenderer>()->SetSharedMaterials({material});
    auto* s = go->AddComponent<Shield>();
    for (int i = 0; i < textures; ++i) s->Textures.push_back("Effects/shield_" + std::to_string(i));
    s->BlendingTime1 = 1;
    s->BlendingTime2 = 1;
    s->OffsetSpeed1 = {1, 0};
    go->SetActive(true);
    return s;
}

// An unset slot gives an empty name, so a missing texture fails the comparison instead of
// dereferencing null.
std::string Tex(const Material& m, const char* slot) {
    auto t = m.GetTexture(slot);
    return t ? t->name : "";
}

TEST_F(SceneEffects, ShieldStartsLayerTwoAtTheNinthTextureAndWrapsToTheFirst) {
    std::shared_ptr<Material> m;
    MakeShield(9, m);
    // A frame of zero length lets the effect set itself up without moving its timers.
    Frames(1, 0.f);
    EXPECT_EQ(Tex(*m, "_MainTex1"), "Effects/shield_0");
    EXPECT_EQ(Tex(*m, "_MainTex2"), "Effects/shield_8");
    // With a blending time of 1, a change falls at 1 s and the next would fall at 2 s. Layer two
    // goes from index 8 to 9, which wraps to 0 with nine textures.
    Frames(3, 0.5f);  // 1.5 s: one change each
    EXPECT_EQ(Tex(*m, "_MainTex1"), "Effects/shield_1");
    EXPECT_EQ(Tex(*m, "_MainTex2"), "Effects/shield_0") << "wraps to the first";
    EXPECT_FLOAT_EQ(m->GetTextureOffset("_MainTex1").x, 1.5f);
    EXPECT_FLOAT_EQ(m->GetTextureOffset("_MainTex2").x, 0);
}

TEST_F(SceneEffects, ShieldWithFewTexturesWrapsItsIndexesAndWithNoneDoesNothing) {
    qmtest::QuietLog quiet;
    std::shared_ptr<Material> m;
    MakeShield(3, m);
    Frames(1, 0.f);
    EXPECT_EQ(Tex(*m, "_MainTex2"), "Effects/shield_2") << "8 modulo 3";
    EXPECT_EQ(log_.Count("fewer than 9"), 1);
    Frames(3, 0.5f);
    EXPECT_EQ(Tex(*m, "_MainTex2"), "Effects/shield_0");
    EXPECT_EQ(log_.Count("fewer than 9"), 1) << "said once";

    std::shared_ptr<Material> empty;
    // An empty list leaves nothing to wrap an index by. OffsetSpeed1 is 1, so an offset still at 0
    // after two seconds shows that the update did nothing at all.
    MakeShield(0, empty);
    Frames(4, 0.5f);
    EXPECT_EQ(empty->GetTexture("_MainTex1"), nullptr);
    EXPECT_FLOAT_EQ(empty->GetTextureOffset("_MainTex1").x, 0);
}

TEST_F(SceneEffects, LightingPointNeverLeavesItsSphereAndTheLineFollowsIt) {
    // A fixed seed makes the walk repeatable, so the thresholds after the loop cannot pass on one
    // run and fail on the next.
    Randomizer::InitState(7);
    auto* start = GameObject::Create("Start");
    start->transform()->SetPosition({-1, 0, 0});
    auto* lineGo = GameObject::Create("Line");
    auto* line = lineGo->AddComponent<LineRenderer>();
    auto* go = GameObject::Create("Point");
    go->SetActive(false);
    go->transform()->SetPosition({2, 1, 0});
    auto* mover = go->AddComponent<LightingPointMover>();
    mover->Line.Set(line);
    mover->StartPoint.Set(start);
    mover->MaxSpeed = 3;
    go->SetActive(true);
    const Vector3 origin{2, 1, 0};
    float farthest = 0;
    int moves = 0;
    Vector3 last = origin;
    for (int i = 0; i < 600; ++i) {
        Frames(1, 1.f / 30);
        const Vector3 p = go->transform()->position();
        farthest = std::max(farthest, Vector3::Distance(p, origin));
        if (!(p == last)) ++moves;
        last = p;
        // The limit is half a unit around the starting position, plus a little room for float
        // rounding.
        ASSERT_LE(Vector3::Distance(p, origin), 0.5f + 1e-5f) << "frame " << i;
        ASSERT_EQ(line->GetPosition(1), p);
    }
    EXPECT_EQ(line->GetPosition(0), (Vector3{-1, 0, 0}));
    EXPECT_GT(moves, 100) << "it does wander";
    EXPECT_GT(farthest, 0.3f);
}

TEST_F(SceneEffects, TheDemoTemplatesCarryTheThreeScripts) {
    for (const char* path : {"Effects/SelectionOutline", "Effects/Shield", "Effects/Lightning"}) {
        auto tpl = Resources::LoadTemplate(path);
        ASSERT_TRUE(tpl) << path;
        ASSERT_TRUE(Resources::Instantiate(*tpl)) << path;
    }
    // The references are read only after two frames, once the new objects have had time to start.
    Frames(2);
    ASSERT_TRUE(SelectionOutlineRenderer::Inst);
    EXPECT_TRUE(SelectionOutlineRenderer::Inst->renderCamera.Get(SelectionOutlineRenderer::Inst));
    EXPECT_TRUE(SelectionOutlineRenderer::Inst->objRenderer.Get(SelectionOutlineRenderer::Inst));
    auto* shield = GameObject::Find("Shield(Clone)")->GetComponent<Shield>();
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->material()->GetTexture("_MainTex2")->name, "Effects/shield_8");
    auto* mover = GameObject::Find("End")->GetComponent<LightingPointMover>();
    ASSERT_TRUE(mover);
    EXPECT_TRUE(mover->Line.Get(mover));
    EXPECT_TRUE(mover->StartPoint.Get(mover));
}

}  // namespace
