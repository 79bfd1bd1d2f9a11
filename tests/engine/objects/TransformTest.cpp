// World values of transforms are kept between queries; these tests change every level of a chain after a
// query and expect the next query to see it.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

class TransformTest : public qmtest::AppTest {};

// For values that have passed through a rotation: the sine and cosine of 90 or 180 degrees are not
// exact in floats. Where only whole numbers are added and multiplied, the tests compare exactly.
void ExpectTransformNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesFollowEveryChangeAboveAfterAQuery) {
    auto* top = GameObject::Create("Top");
    auto* mid = GameObject::Create("Mid", top->transform());
    auto* leaf = GameObject::Create("Leaf", mid->transform());
    top->transform()->SetLocalPosition({100, 0, 0});
    mid->transform()->SetLocalPosition({10, 0, 0});
    leaf->transform()->SetLocalPosition({1, 2, 3});
    EXPECT_EQ(leaf->transform()->position(), (Vector3{111, 2, 3}));

    top->transform()->SetLocalScale({2, 3, 1});
    // The top's scale applies to all that lies below it, but not to its own position: x is 100 + 2
    // * (10 + 1) and y is 3 * 2.
    EXPECT_EQ(leaf->transform()->position(), (Vector3{122, 6, 3}));
    EXPECT_EQ(leaf->transform()->lossyScale(), (Vector3{2, 3, 1}));
    mid->transform()->SetLocalEulerAngles({0, 0, 90});
    // Turned by 90 degrees, the leaf's offset (1, 2) becomes (-2, 1). The mid's 10 is added to x,
    // and then the top scales the sum by (2, 3).
    ExpectTransformNear(leaf->transform()->position(), {100 + 2 * (10 - 2), 3 * 1, 3});
    top->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
    // The top scales first and turns afterwards, so the offset (16, 3) becomes (-16, -3) and x
    // ends at 84.
    ExpectTransformNear(leaf->transform()->position(), {100 - 2 * (10 - 2), -3, 3});
    ExpectTransformNear(leaf->transform()->InverseTransformPoint(leaf->transform()->position()), {0, 0, 0});
    // The leaf's x axis is turned to y by the mid, stretched to 3 by the top's y scale, then
    // flipped by the half turn.
    ExpectTransformNear(leaf->transform()->TransformPoint({1, 0, 0}) - leaf->transform()->position(), {0, -3, 0});
    ExpectTransformNear(leaf->transform()->InverseTransformVector({0, -3, 0}), {1, 0, 0});

    // A new parent, keeping the world place and not.
    auto* other = GameObject::Create("Other");
    other->transform()->SetLocalPosition({-50, 0, 0});
    const Vector3 before = leaf->transform()->position();
    leaf->transform()->SetParent(other->transform(), true);
    ExpectTransformNear(leaf->transform()->position(), before);
    leaf->transform()->SetLocalPosition({1, 2, 3});
    EXPECT_EQ(leaf->transform()->position(), (Vector3{-49, 2, 3}));
    // Without keeping the world place, the local (1, 2, 3) is read under the mid again, which
    // brings back the 84 from before.
    leaf->transform()->SetParent(mid->transform(), false);
    ExpectTransformNear(leaf->transform()->position(), {84, -3, 3});
    leaf->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(leaf->transform()->position(), (Vector3{-49, 2, 3}));
    other->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(leaf->transform()->position(), (Vector3{1, 2, 3}));

    // Copies start from the original's local values under their own parent.
    auto* copy = GameObject::Instantiate(mid, other->transform());
    // The mid's world position was not 10 on x. Only its local (10, 0, 0) is carried over, and the
    // new parent stands at the origin.
    EXPECT_EQ(copy->transform()->position(), (Vector3{10, 0, 0}));
    other->transform()->SetLocalPosition({0, 7, 0});
    EXPECT_EQ(copy->transform()->position(), (Vector3{10, 7, 0}));
}

TEST_F(TransformTest, AZeroScaleAxisMapsBackToZero) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({0, 2, 1});
    auto* child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({5, 5, 5});
    EXPECT_EQ(child->transform()->position(), (Vector3{0, 10, 5}));
    // Dividing 40 by the scale of 0 would give infinity. The axis maps to 0 in the parent's space
    // instead, and taking off the child's 5 leaves -5. On y, 10 / 2 - 5 = 0.
    EXPECT_EQ(child->transform()->InverseTransformPoint({40, 10, 5}), (Vector3{-5, 0, 0}));
    parent->transform()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(child->transform()->InverseTransformPoint({40, 10, 5}), (Vector3{35, 5, 0}));
}

}  // namespace
