// A scale constraint ties its object's scale to a source's while it is on.
#include <gtest/gtest.h>

#include "platform/engine/animation/ScaleConstraint.h"
#include "platform/engine/objects/GameObject.h"
#include "support/TestSupport.h"

namespace {

using engine::ScaleConstraint;

class ScaleConstraintTest : public qmtest::AppTest {};

// Switches the constraint on and off while the source changes between frames, so a scale that
// stays put can be told from one that is copied again.
TEST_F(ScaleConstraintTest, FollowsItsSourceTimesTheOffsetOnlyWhileOn) {
    auto* root = engine::GameObject::Create("Cell");
    auto* pulse = engine::GameObject::Create("Pulse");
    auto* part = engine::GameObject::Create("Part");
    pulse->transform()->SetParent(root->transform());
    part->transform()->SetParent(root->transform());
    auto* c = part->AddComponent<ScaleConstraint>();
    // The path starts at the constrained object: up to the cell, then down to its child Pulse.
    c->source = "../Pulse";
    c->scaleOffset = {2, 1, 1};
    pulse->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    Frames(1);
    EXPECT_FLOAT_EQ(part->transform()->localScale().x, 1.f) << "off: left alone";

    c->constraintActive = true;
    Frames(1);
    // The offset multiplies each axis: 1.5 * 2 = 3 on x and 1.5 * 1 on y.
    EXPECT_FLOAT_EQ(part->transform()->localScale().x, 3.f);
    EXPECT_FLOAT_EQ(part->transform()->localScale().y, 1.5f);
    EXPECT_EQ(c->Source(), pulse->transform());

    c->constraintActive = false;
    pulse->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    Frames(1);
    EXPECT_FLOAT_EQ(part->transform()->localScale().y, 1.5f) << "off again: the scale stays where it was";

    c->constraintActive = true;
    // A new path replaces the source found earlier. Pulse is at 0.5 by now, so a stale source
    // would show in the scale.
    c->source = "../Missing";
    Frames(1);
    EXPECT_EQ(c->Source(), nullptr);
    EXPECT_FLOAT_EQ(part->transform()->localScale().y, 1.5f) << "a path to nowhere changes nothing";
    // A source set directly wins over the path, which still leads nowhere.
    c->SetSource(pulse->transform());
    Frames(1);
    EXPECT_FLOAT_EQ(part->transform()->localScale().y, 0.5f);
    engine::GameObject::DestroyImmediate(root);
}

}  // namespace
