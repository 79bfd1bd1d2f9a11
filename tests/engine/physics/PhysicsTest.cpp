// Casts pass by the boxes far from their path using world boxes kept between casts; these tests hold the
// culled casts to a full test of every collider over scenes that move, reshape, turn and lose colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "support/TestSupport.h"

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Transform;
using engine::Vector3;

namespace {

// The casts' contract, tested on every collider: the nearest hit, the earlier-made one on a tie.
bool Castable(const Collider* c, int mask) {
    const GameObject* go = c->gameObject();
    // The bit of the object's layer must be set in the mask: 0b101 lets in layers 0 and 2 but not
    // 1. An object whose parent is switched off does not count either.
    return c->IsAlive() && c->enabled() && go && (mask & (1 << go->layer())) != 0 && go->activeInHierarchy();
}

const Collider* FullNearest(const Ray& ray, float radius, float maxDistance, int mask, float& distance) {
    const Collider* best = nullptr;
    RaycastHit h;
    for (const Collider* c : Collider::All()) {
        if (!Castable(c, mask) || !c->Cast(ray, radius, maxDistance, h)) continue;
        // The strict comparison keeps the earlier collider when two are equally far. distance is
        // written only on a hit, so the caller's value stays when null is returned.
        if (!best || h.distance < distance) {
            best = c;
            distance = h.distance;
        }
    }
    return best;
}

// Keeps the order of Collider::All(). Compare pairs the results by index, so SphereCastAll has to
// report its hits in this order too.
std::vector<const Collider*> FullEvery(const Ray& ray, float radius, float maxDistance, int mask) {
    std::vector<const Collider*> out;
    RaycastHit h;
    for (const Collider* c : Collider::All())
        if (Castable(c, mask) && c->Cast(ray, radius, maxDistance, h)) out.push_back(c);
    return out;
}

// Builds random scenes of nested groups and shapes and holds the physics casts to the full tests
// above. Build and AddShape fill groups_ and shapes_, the tests change what is in them, and
// Compare is run after the changes.
class PhysicsTest : public qmtest::AppTest {
protected:
    // The fixed seed gives the same scene on every run with one standard library. The draws depend
    // on their order, so adding or removing one changes all that follow.
    std::mt19937 rng{20261228};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Gives 0 to n - 1. n must be above 0, as the remainder by zero is undefined.
    int Below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    void Place(Transform* t) {
        t->SetLocalPosition({Uniform(-40, 40), Uniform(-40, 40), Uniform(-5, 5)});
        // One in four is mirrored on x, which swaps the box's left and right edges in the world.
        const float sx = Below(4) == 0 ? -Uniform(0.3f, 2) : Uniform(0.3f, 2);
        t->SetLocalScale({sx, Uniform(0.3f, 3), Uniform(0.5f, 2)});
        t->SetLocalEulerAngles({0, 0, Below(3) == 0 ? 0.f : Uniform(-180, 180)});
    }

    // Groups nested up to three deep, boxes mostly, a few other shapes, some switched off.
    void Build(int groups, int perGroup) {
        for (int g = 0; g < groups; ++g) {
            // The check for an empty list comes first, since Below(0) must not be called.
            Transform* parent = groups_.empty() || Below(2) == 0 ? nullptr : groups_[Below(int(groups_.size()))];
            auto* group = GameObject::Create("Group" + std::to_string(g), parent);
            Place(group->transform());
            groups_.push_back(group->transform());
            for (int i = 0; i < perGroup; ++i) AddShape(group->transform());
        }
    }

    void AddShape(Transform* parent) {
        auto* go = GameObject::Create("Shape", parent);
        Place(go->transform());
        // Layers 0 to 2, so that the mask 0b101 used in Compare leaves out about a third of the
        // shapes.
        go->SetLayer(Below(3));
        Collider* c = nullptr;
        switch (Below(6)) {
            case 0: {
                auto* flat = go->AddComponent<engine::BoxCollider2D>();
                flat->size = {Uniform(1, 8), Uniform(1, 8)};
                c = flat;
                break;
            }
            case 1: {
                auto* round = go->AddComponent<engine::CircleCollider2D>();
                round->radius = Uniform(0.5f, 5);
                c = round;
                break;
            }
            default: {
                auto* box = go->AddComponent<BoxCollider>();
                box->SetCenter({Uniform(-2, 2), Uniform(-2, 2), 0});
                box->SetSize({Uniform(0.5f, 8), Uniform(0.5f, 8), Uniform(0.5f, 4)});
                c = box;
            }
        }
        if (Below(8) == 0) c->SetEnabled(false);
        if (Below(10) == 0) go->SetActive(false);
        shapes_.push_back(go);
    }

    Ray RandomRay() {
        if (Below(2) == 0) return {{Uniform(-80, 80), Uniform(-80, 80), -30}, {0, 0, 1}};  // a camera's ray
        // z is at least 0.2, so the length divided by on the next line is never 0 and the ray
        // always heads from z = -30 towards the shapes.
        Vector3 d{Uniform(-1, 1), Uniform(-1, 1), Uniform(0.2f, 1)};
        d = d / d.Magnitude();
        return {{Uniform(-60, 60), Uniform(-60, 60), -30}, d};
    }

    // Compares the casts with the full tests over `rays` random rays; returns how many hit something.
    int Compare(int rays) {
        int hits = 0;
        for (int i = 0; i < rays; ++i) {
            const Ray ray = RandomRay();
            // One cast in three has a radius of 0 and is a plain ray.
            const float radius = Below(3) == 0 ? 0.f : Uniform(0.1f, 6);
            // A camera's ray of length 30 starts at z = -30 and so ends at z = 0, among the
            // shapes, which tests the cut at the far end.
            const float maxDistance = Below(4) == 0 ? 30.f : 200.f;
            const int mask = Below(4) == 0 ? 0b101 : Physics::AllLayers;
            float expectedDistance = 0;
            const Collider* expected = FullNearest(ray, radius, maxDistance, mask, expectedDistance);
            RaycastHit hit;
            const bool found = Physics::SphereCast(ray, radius, hit, maxDistance, mask);
            // The checks here are EXPECT ones because gtest's ASSERT macros work only in functions
            // that return void.
            EXPECT_EQ(found, expected != nullptr) << "ray " << i;
            if (found && expected) {
                ++hits;
                EXPECT_EQ(hit.collider, expected) << "ray " << i;
                // Compared without a tolerance: culling may skip colliders but must not change the
                // distance of the one that is hit.
                EXPECT_EQ(hit.distance, expectedDistance) << "ray " << i;
            }
            std::vector<RaycastHit> all;
            Physics::SphereCastAll(ray, radius, maxDistance, mask, all);
            const auto every = FullEvery(ray, radius, maxDistance, mask);
            EXPECT_EQ(all.size(), every.size()) << "ray " << i;
            // Stops at the shorter list, so a difference in size is reported above without reading
            // past an end.
            for (std::size_t k = 0; k < std::min(all.size(), every.size()); ++k)
                EXPECT_EQ(all[k].collider, every[k]) << "ray " << i;
        }
        return hits;
    }

    std::vector<Transform*> groups_;
    // A Ref reads as null once its object is destroyed, so entries may stay in the list and users
    // of AnyShape check for null. The groups are never destroyed here and are kept as plain
    // pointers.
    std::vector<engine::Ref<GameObject>> shapes_;
    GameObject* AnyShape() { return shapes_[static_cast<std::size_t>(Below(int(shapes_.size())))].Get(); }
};

TEST_F(PhysicsTest, CulledCastsMatchTestingEveryColliderAsTheSceneChanges) {
    Build(12, 25);
    // 300 rays must give more than 30 hits, or the scene would be too empty to prove anything.
    EXPECT_GT(Compare(300), 30);

    // Whole groups move, turn and scale; single shapes move and reshape between casts.
    for (int round = 0; round < 4; ++round) {
        // Moving a group moves all the shapes and groups below it, whose own local values do not
        // change. Boxes kept for them must still be renewed.
        for (int i = 0; i < 4; ++i) Place(groups_[static_cast<std::size_t>(Below(int(groups_.size())))]);
        for (int i = 0; i < 20; ++i) {
            GameObject* go = AnyShape();
            if (!go) continue;
            Place(go->transform());
            if (auto* box = go->GetComponent<BoxCollider>()) box->SetSize({Uniform(0.5f, 12), Uniform(0.5f, 12), 2});
        }
        // Reparenting, with and without keeping the world place.
        if (GameObject* moved = AnyShape())
            moved->transform()->SetParent(groups_[static_cast<std::size_t>(Below(int(groups_.size())))],
                                          round % 2 == 0);
        // Colliders made and destroyed between casts.
        for (int i = 0; i < 5; ++i) AddShape(groups_[static_cast<std::size_t>(Below(int(groups_.size())))]);
        GameObject::DestroyImmediate(AnyShape());
        GameObject::Destroy(AnyShape());
        // Compared both before and after the frame that follows Destroy, so the casts must agree
        // with the full test at either moment.
        Compare(150);
        Frames(1);
        EXPECT_GT(Compare(150), 10) << "round " << round;
    }
}

TEST_F(PhysicsTest, AFlattenedBoxIsStillHitWhereverItsFlatAxisPoints) {
    // A zero scale maps every point of that axis onto the box, wherever its world box lies.
    auto* go = GameObject::Create("Flat");
    go->transform()->SetLocalPosition({10, 0, 0});
    go->transform()->SetLocalScale({0, 1, 1});
    go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    // The ray passes 40 units from the flat box. Mapped back through the zero scale, its x becomes
    // 0, inside the box's -1 to 1, so a cull by world distance alone would lose the hit.
    const Ray far{{50, 0, -20}, {0, 0, 1}};
    RaycastHit hit;
    float distance = 0;
    const Collider* expected = FullNearest(far, 0, 100, Physics::AllLayers, distance);
    EXPECT_NE(expected, nullptr);
    EXPECT_EQ(Physics::Raycast(far, hit, 100), expected != nullptr);
    // A sphere grows along the world axes a turned child's local axes end up on, under a parent stretched on y.
    auto* parent = GameObject::Create("Stretched");
    parent->transform()->SetLocalScale({1, 20, 1});
    auto* child = GameObject::Create("Turned", parent->transform());
    child->transform()->SetLocalEulerAngles({0, 0, 90});
    child->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    // The box's half size of 0.5 under the stretch of 20 ends at y = 10. The rays start at that
    // edge and go outwards, where a hit depends on how far the radius reaches, and the full test
    // settles which ones count.
    for (float y : {10.f, 14.f, 19.f, 25.f}) {
        const Ray ray{{0, y, -20}, {0, 0, 1}};
        const Collider* want = FullNearest(ray, 1, 100, Physics::AllLayers, distance);
        const bool found = Physics::SphereCast(ray, 1, hit, 100);
        EXPECT_EQ(found, want != nullptr) << "y " << y;
        if (found) {
            EXPECT_EQ(hit.collider, want) << "y " << y;
        }
    }
}

TEST_F(PhysicsTest, ABoxIsFoundAtItsNewPlaceAfterItOrAParentMoves) {
    auto* board = GameObject::Create("Board");
    auto* tile = GameObject::Create("Tile", board->transform());
    auto* box = tile->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    RaycastHit hit;
    // Looks along z at y = 0, so only the x range of the box decides.
    auto hitsAt = [&](float x) { return Physics::Raycast({{x, 0, -10}, {0, 0, 1}}, hit, 100); };
    EXPECT_TRUE(hitsAt(0));
    board->transform()->SetLocalPosition({30, 0, 0});
    EXPECT_FALSE(hitsAt(0));
    EXPECT_TRUE(hitsAt(30));
    tile->transform()->SetLocalPosition({5, 0, 0});
    // The tile is now at 30 + 10 = 40. The second move must count even though no cast has renewed
    // the box since the first.
    tile->transform()->SetLocalPosition({10, 0, 0});  // twice before a cast
    EXPECT_TRUE(hitsAt(40));
    box->SetCenter({-10, 0, 0});
    EXPECT_TRUE(hitsAt(30));
    box->SetSize({0.5f, 0.5f, 0.5f});
    // The half size is now 0.25, so the box around 30 ends at 30.25.
    EXPECT_FALSE(hitsAt(30.5f));
    board->transform()->SetLocalScale({4, 4, 1});
    EXPECT_TRUE(hitsAt(30));  // the tile's centre is now 4 * (10 - 10) from the board
    // Scaled by 4, the half size of 0.25 becomes 1 and the box reaches 31.
    EXPECT_TRUE(hitsAt(30.9f));
    // The local 10 is kept without the board's offset and scale, and the box's centre of -10
    // brings it to 0.
    tile->transform()->SetParent(nullptr, false);
    EXPECT_TRUE(hitsAt(0));
    EXPECT_FALSE(hitsAt(30));
}

}  // namespace
