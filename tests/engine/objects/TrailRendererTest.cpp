/*
 * Checks how a trail gains points, loses them with age, and takes its width, colour and material.
 * Make gives the tests a renderer with a life of one second and a spacing of half a unit, and
 * Frame moves the app on by a quarter second. Points change only as frames run, so the tests move
 * the object first and then step. Width and colour are asked for directly by age and need no
 * frame.
 */
#include "platform/engine/objects/TrailRenderer.h"

#include <gtest/gtest.h>

#include "platform/engine/objects/ComponentRegistry.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Quarter-second frames keep every age exact.
class Trails : public qmtest::AppTest {
protected:
    TrailRenderer* Make(const std::string& name) {
        auto* trail = GameObject::Create(name)->AddComponent<TrailRenderer>();
        trail->time = 1;
        trail->minVertexDistance = 0.5f;
        return trail;
    }
    void Frame() { app().Step(0.25f); }
};

TEST_F(Trails, PointsAreLeftWhereTheObjectMovedFarEnoughAndAgeOut) {
    TrailRenderer* trail = Make("Comet");
    Transform* t = trail->transform();
    Frame();
    ASSERT_EQ(trail->positionCount(), 1) << "the first frame leaves a point where the object is";
    t->SetPosition({0.25f, 0, 0});
    Frame();
    EXPECT_EQ(trail->positionCount(), 1) << "closer than minVertexDistance: no point";
    t->SetPosition({1, 0, 0});
    Frame();
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(1), (Vector3{1, 0, 0}));
    // The point was left in the first frame at age 0 and two frames have passed since: 2 * 0.25 =
    // 0.5.
    EXPECT_EQ(trail->points()[0].age, 0.5f);
    Frame();
    EXPECT_EQ(trail->positionCount(), 2);
    // This frame brings the first point to 4 * 0.25 = 1, equal to the trail's time, and that
    // already ends it. The second point is then 0.5 old and stays.
    Frame();
    ASSERT_EQ(trail->positionCount(), 1) << "the first point lived its second";
    EXPECT_EQ(trail->GetPosition(0), (Vector3{1, 0, 0}));
    EXPECT_EQ(trail->GetPosition(7), (Vector3{})) << "outside the points";

    trail->emitting = false;
    // A move of 4 units is far beyond minVertexDistance, so only the emitting flag can keep a new
    // point from appearing.
    t->SetPosition({5, 0, 0});
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(trail->positionCount(), 0) << "not emitting, the old points still age out";
    trail->gameObject()->SetActive(false);
    // Emission is switched back on so that the inactive object alone explains the missing point.
    trail->emitting = true;
    Frame();
    EXPECT_EQ(trail->positionCount(), 0) << "an inactive object's trail stands still";
}

TEST_F(Trails, WidthAndColourGoFromTheObjectToTheEndOfALife) {
    TrailRenderer* trail = Make("Comet");
    trail->startWidth = 2;
    trail->endWidth = 0;
    trail->startColor = {1, 1, 1, 1};
    trail->endColor = {1, 1, 1, 0};
    // The columns are age, multiplier, width and alpha. Half way through, the width is (2 + 0) / 2
    // = 1 before the multiplier, so 0.6 gives 0.6. The alpha stays 0.5 whatever the multiplier is.
    for (const auto& c : std::initializer_list<std::tuple<float, float, float, float>>{
             {0, 1, 2, 1}, {0.5f, 1, 1, 0.5f}, {1, 1, 0, 0}, {0.5f, 0.1f, 0.1f, 0.5f}, {0.5f, 0.6f, 0.6f, 0.5f}}) {
        const auto [age, multiplier, width, alpha] = c;
        trail->widthMultiplier = multiplier;
        EXPECT_FLOAT_EQ(trail->WidthAt(age), width) << "age " << age << " multiplier " << multiplier;
        EXPECT_FLOAT_EQ(trail->ColorAt(age).a, alpha) << "age " << age;
    }
}

TEST_F(Trails, EachRendererTintsACopyOfItsMaterialThatGoesWithIt) {
    auto shared = std::make_shared<Material>();
    shared->name = "Trail";
    shared->SetColor("_TintColor", {1, 1, 1, 1});
    TrailRenderer* a = Make("A");
    TrailRenderer* b = Make("B");
    a->SetSharedMaterials({shared});
    b->SetSharedMaterials({shared});
    // Held weakly, because a shared_ptr kept here would hold the copy alive and the expiry check
    // at the end could not pass.
    std::weak_ptr<Material> own = a->material();
    ASSERT_NE(own.lock(), shared);
    EXPECT_EQ(a->material(), own.lock()) << "the second use gives the same copy";
    EXPECT_EQ(own.lock()->name, "Trail");
    a->material()->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.25f});
    EXPECT_FLOAT_EQ(a->ColorAt(0).a, 0.25f);
    EXPECT_FLOAT_EQ(a->ColorAt(0).r, 0.5f);
    EXPECT_FLOAT_EQ(b->ColorAt(0).a, 1.f) << "the other renderer and the shared material are untouched";
    EXPECT_EQ(shared->GetColor("_TintColor").a, 1.f);
    EXPECT_NE(Make("C")->material(), nullptr) << "no material: a blank one of its own";

    GameObject::Destroy(a->gameObject());
    Frame();
    EXPECT_TRUE(own.expired()) << "the copy is destroyed with its renderer";
}

TEST_F(Trails, ATemplateSetsTheTrail) {
    const ComponentType* type = ComponentRegistry::Find("TrailRenderer");
    ASSERT_NE(type, nullptr);
    TrailRenderer* trail = Make("Comet");
    std::string error;
    // Make has set time to 1, so reading 4 afterwards shows that the template's value replaced it.
    ASSERT_TRUE(type->configure(*trail, R"({"time": 4, "widthMultiplier": 0.1, "emitting": false})", error)) << error;
    EXPECT_EQ(trail->time, 4.f);
    EXPECT_FLOAT_EQ(trail->widthMultiplier, 0.1f);
    EXPECT_FALSE(trail->emitting);
}

}  // namespace
