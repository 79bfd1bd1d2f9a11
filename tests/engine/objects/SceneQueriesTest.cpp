// Scene-wide find by tag and the pixel snap through a camera.
#include <gtest/gtest.h>

#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/SceneQueries.h"
#include "support/TestSupport.h"

namespace {

class SceneQueriesTest : public qmtest::AppTest {};

// Hidden is made first and carries the tag, so the first check shows that an inactive object is
// passed over. Once First is switched off too, the search goes on to Second, which has no parent.
TEST_F(SceneQueriesTest, FindWithTagTakesTheFirstActiveTaggedObject) {
    auto* root = engine::GameObject::Create("Root");
    auto* hidden = engine::GameObject::Create("Hidden", root->transform());
    hidden->SetTag("Map");
    hidden->SetActive(false);
    auto* first = engine::GameObject::Create("First", root->transform());
    first->SetTag("Map");
    engine::GameObject::Create("Second")->SetTag("Map");
    EXPECT_EQ(engine::FindWithTag("Map"), first);
    EXPECT_EQ(engine::FindWithTag("None"), nullptr);
    first->SetActive(false);
    EXPECT_EQ(engine::FindWithTag("Map")->name(), "Second");
}

TEST_F(SceneQueriesTest, SnapToPixelRoundsScreenXYAndKeepsDepth) {
    auto* cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(120);
    cam->transform()->SetPosition({0, 0, -10});
    const engine::Vector3 p{10.3f, -20.45f, 42.f};
    const engine::Vector3 snapped = engine::SnapToPixel(cam, p);
    EXPECT_EQ(snapped.z, 42.f);
    const engine::Vector3 screen = cam->WorldToScreenPoint(snapped);
    EXPECT_NEAR(screen.x, std::round(screen.x), 1e-3f);
    EXPECT_NEAR(screen.y, std::round(screen.y), 1e-3f);
    // The view is 2 * 120 = 240 units high, so one pixel covers 240 / pixelHeight units, which is
    // 0.5 at a height of 480. Rounding moves the point by half a pixel at most, so one pixel
    // leaves room for float error.
    EXPECT_LE(std::abs(snapped.x - p.x), 120.f * 2 / cam->pixelHeight());
    EXPECT_EQ(engine::SnapToPixel(nullptr, p), p) << "no camera, no snap";
}

}  // namespace
