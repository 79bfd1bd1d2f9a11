// The skeleton widget: references on its atlas, time scales, rebuilds, skins, clipping and bad data.
#include <gtest/gtest.h>

#include "content/bundles/DynamicResourcesManager.h"
#include "content/skeleton/UISkeletonWidget.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/skeleton/SkeletonMesh.h"
#include "platform/ui/panels/UIPanel.h"
#include "support/AtlasTestResources.h"

using engine::AtlasSystem;

namespace {

// Runs the skeleton widget on a small chest: a box on the root bone, a cap on a lid bone 10 units
// higher, and a clipping mask that ends at the box. The fixture writes the skeleton, its asset
// description and the sprite collection they use as resource files. Widget then only sets fields
// on a new component, and the skeleton is built when the app takes its next step, so tests must
// step before they read state or geometry. Stepping also moves the animations on by the given
// time. The last tests call the clipping function and the asset loader directly.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "lid", "parent": "root", "y": 10}],
  "slots": [{"name": "mask", "bone": "root", "attachment": "clip"},
            {"name": "base", "bone": "root", "attachment": "box"},
            {"name": "top", "bone": "lid", "attachment": "cap"}],
  "skins": [{"name": "default", "attachments": [
      {"slot": "mask", "name": "clip", "type": "clipping", "vertices": [-100, -100, 100, -100, 100, 100, -100, 100],
       "end": "base"},
      {"slot": "base", "name": "box", "type": "region", "sprite": "a", "width": 20, "height": 20},
      {"slot": "top", "name": "cap", "type": "region", "sprite": "a", "width": 10, "height": 4}]},
    {"name": "gold", "attachments": [
      {"slot": "base", "name": "box", "type": "region", "sprite": "a", "width": 40, "height": 40}]}],
  "animations": [{"name": "open", "bones": [{"bone": "lid", "translate": [{"time": 0, "y": 0}, {"time": 1, "y": 6}]}]},
                 {"name": "idle", "slots": [{"slot": "top", "color": [{"time": 0}, {"time": 2, "color": {"r":1,"g":1,"b":1,"a":0}}]}]}]
})";

class UISkeletonWidgetTest : public qmtest::AtlasResourcesTest {
protected:
    // The resource manager is a singleton that outlives the fixture, so it is reset here and again
    // in the destructor to keep tests independent.
    UISkeletonWidgetTest() {
        DynamicResourcesManager::ResetForTests();
        // The name Chest links the pieces: the table maps it to gC, the wrapper is stored under
        // gC, and the asset description names it as its sprite collection.
        WriteTable({{"Chest", "gC"}});
        WriteWrapper("gC", Collection("Chest", "gC", true));
        WriteFile("Skeletons/Chest.skeleton.json", kSkeleton);
        WriteFile("Skeletons/Chest.json",
                  R"({"skeletonJson": "Skeletons/Chest.skeleton", "spriteCollection": "Chest"})");
        panel_ = engine::GameObject::Create("Panel")->AddComponent<engine::ui::UIPanel>();
    }
    ~UISkeletonWidgetTest() override { DynamicResourcesManager::ResetForTests(); }

    UISkeletonWidget* Widget(const std::string& animation = "open", bool loop = false) {
        auto* go = engine::GameObject::Create("Skeleton", panel_->transform());
        auto* w = go->AddComponent<UISkeletonWidget>();
        w->skeletonDataAssetPath = "Skeletons/Chest";
        w->startingAnimation = animation;
        w->startingLoop = loop;
        return w;
    }
    // Loading by name does not add a reference itself, otherwise the counts of 0 expected below
    // could never be reached.
    std::int32_t Count() {
        return AtlasSystem::LoadResourceByName<engine::AtlasSpriteCollectionData>("Chest")->ReferenceCounter();
    }

    engine::ui::UIPanel* panel_ = nullptr;
};

TEST_F(UISkeletonWidgetTest, RebuildingKeepsOneReferenceAndDestroyGivesItBack) {
    auto* w = Widget();
    app().Step();
    ASSERT_TRUE(w->IsValid());
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(w->skeletonDataAsset->shouldRefreshMaterial);
    // Each forced rebuild has to return the old reference or take no new one; if it leaked, the
    // count would be 3 after these two calls.
    w->Initialize(true);
    w->Initialize(true);
    EXPECT_EQ(Count(), 1);
    engine::GameObject::DestroyImmediate(w->gameObject());
    EXPECT_EQ(Count(), 0);

    auto* after = Widget();
    app().Step();
    EXPECT_EQ(Count(), 1);
    // The full clean-up takes the reference away while the widget is still alive, so the widget's
    // later destruction has nothing left to give back.
    DynamicResourcesManager::Instance().CleanUp(true);
    EXPECT_EQ(Count(), 0);
    auto keep = after->skeletonDataAsset->spriteCollection;
    keep->AddRef();  // someone else's reference: a destroy after the full clean-up must not take it
    engine::GameObject::DestroyImmediate(after->gameObject());
    EXPECT_EQ(keep->ReferenceCounter(), 1);
}

TEST_F(UISkeletonWidgetTest, TimeScalesAndFreeze) {
    auto* normal = Widget();
    auto* fast = Widget();
    fast->timeScale = 2;
    auto* frozen = Widget();
    frozen->freeze = true;
    auto* real = Widget();
    real->unscaledTime = true;
    auto time = [](UISkeletonWidget* w) { return w->AnimationState()->GetCurrent(0)->trackTime; };
    // Two steps of 0.25 make 0.5 on the normal track, 1.0 at double speed and 0 when frozen. The
    // first step both builds the skeleton and advances it.
    app().Step(0.25f);
    app().Step(0.25f);
    EXPECT_FLOAT_EQ(time(normal), 0.5f);
    EXPECT_FLOAT_EQ(time(fast), 1.f);
    EXPECT_FLOAT_EQ(time(frozen), 0.f);
    app().frameTime().timeScale = 0;
    app().Step(0.25f);
    EXPECT_FLOAT_EQ(time(normal), 0.5f);
    // With the global scale at 0 the normal track stays at 0.5, while the unscaled one has run for
    // three steps of 0.25.
    EXPECT_FLOAT_EQ(time(real), 0.75f) << "real time runs while paused";
    app().frameTime().timeScale = 1;
}

TEST_F(UISkeletonWidgetTest, FinishedOneShotStopsRebuildingLoopsGoOn) {
    auto* once = Widget("open", false);
    auto* loop = Widget("idle", true);
    // Four steps of 0.25 reach 1 second, the time of the last key in "open", so the one-shot
    // animation is finished from here on.
    for (int i = 0; i < 4; ++i) app().Step(0.25f);
    const int onceFills = once->fillCount(), loopFills = loop->fillCount();
    for (int i = 0; i < 8; ++i) app().Step(0.25f);
    // One more rebuild is allowed for settling on the final pose, but not one per step. The loop,
    // in contrast, must rebuild on each of the eight steps.
    EXPECT_LE(once->fillCount(), onceFills + 1);
    EXPECT_GE(loop->fillCount(), loopFills + 8);
    // The lid moved 6 units up over the animation: its cap is drawn above the box.
    const auto& g = once->geometry();
    // Two quads of six indices each, the box and the cap. The mask draws nothing itself, and since
    // it reaches 100 units each way the box lies wholly inside and is not cut into more triangles.
    ASSERT_EQ(g.indices.size(), 12u);
    float top = -1e9f;
    for (auto& v : g.verts) top = std::max(top, v.y);
    // The lid rests at 10, the animation lifts it by 6, and the cap reaches 2 above its centre,
    // half of its height of 4.
    EXPECT_FLOAT_EQ(top, 10 + 6 + 2);
    EXPECT_FLOAT_EQ(once->InitialBounds().size().x, 20);
}

TEST_F(UISkeletonWidgetTest, SkinsAndQueuedAnimations) {
    auto* w = Widget("open");
    app().Step(0.25f);
    // An unknown skin must leave the attachments as they are. Slot 1 is the base, whose box is 20
    // wide by default and 40 in the gold skin.
    w->AddSkin("nothing");
    EXPECT_EQ(w->Skeleton()->slots()[1].attachment->width, 20);
    w->AddSkin("gold");
    EXPECT_EQ(w->Skeleton()->slots()[1].attachment->width, 40);
    w->AnimationState()->AddAnimation(0, "idle", true);
    for (int i = 0; i < 5; ++i) app().Step(0.25f);
    EXPECT_EQ(w->AnimationState()->GetCurrent(0)->AnimationName(), "idle");
    // Six steps of 0.25 make 1.5 seconds in all. "open" takes the first 1.0, so the queued "idle"
    // has run for 0.5, which shows that no time is lost at the change.
    EXPECT_FLOAT_EQ(w->AnimationState()->GetCurrent(0)->trackTime, 0.5f);
}

TEST_F(UISkeletonWidgetTest, TemplateConfiguresTheWidget) {
    auto tpl = engine::Resources::ParseTemplate(
        R"({"name": "W", "components": [{"type": "UISkeletonWidget", "skeletonDataAsset": "Skeletons/Chest",
            "startingAnimation": "open", "timeScale": 2, "width": 50, "scale": {"x": 2, "y": 2, "z": 1}}]})",
        "test");
    ASSERT_TRUE(tpl);
    auto* go = engine::Resources::Instantiate(*tpl, panel_->transform());
    ASSERT_TRUE(go);
    auto* w = go->GetComponent<UISkeletonWidget>();
    ASSERT_TRUE(w);
    // The template's skeletonDataAsset key fills the path field; the asset itself is checked only
    // after the step below.
    EXPECT_EQ(w->skeletonDataAssetPath, "Skeletons/Chest");
    EXPECT_FLOAT_EQ(w->timeScale, 2);
    EXPECT_EQ(w->width(), 50);
    EXPECT_FLOAT_EQ(w->Scale().x, 2);
    app().Step();
    EXPECT_TRUE(w->IsValid());
}

TEST_F(UISkeletonWidgetTest, ConvexClippingCutsTriangles) {
    const std::vector<engine::Vector2> tri{{0, 0}, {3, 0}, {0, 3}};
    const std::vector<engine::Vector2> square{{0, 2}, {2, 2}, {2, 0}, {0, 0}};  // clockwise
    auto cut = engine::ClipConvex(tri, square);
    // The shoelace sum gives twice the signed area, so a positive result also shows that the cut
    // keeps the triangle's counter-clockwise order. The hypotenuse x + y = 3 cuts a corner with
    // legs of 1 off the 2 by 2 square, leaving 4 - 0.5 = 3.5.
    float area = 0;
    for (std::size_t i = 0; i < cut.size(); ++i)
        area += cut[i].x * cut[(i + 1) % cut.size()].y - cut[(i + 1) % cut.size()].x * cut[i].y;
    EXPECT_FLOAT_EQ(area / 2, 4 - 0.5f) << "the square minus the corner beyond the hypotenuse";
    std::vector<engine::Vector2> far{{10, 10}, {12, 10}, {10, 12}};
    EXPECT_TRUE(engine::ClipConvex(far, square).empty());
}

TEST_F(UISkeletonWidgetTest, BadSkeletonDataLeavesNoSkeleton) {
    // Four different faults: text that is not JSON, no bones at all, a parent bone that does not
    // exist, and a slot on an unknown bone.
    for (const char* bad : {"{oops", R"({"bones": []})", R"({"bones": [{"name": "a", "parent": "b"}]})",
                            R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "zz"}]})"}) {
        // Each round rewrites the same two paths, so what the manager holds from the round before
        // must go first.
        DynamicResourcesManager::ResetForTests();
        WriteFile("Skeletons/Bad.skeleton.json", bad);
        WriteFile("Skeletons/Bad.json", R"({"skeletonJson": "Skeletons/Bad.skeleton"})");
        log_.Clear();
        auto asset = SkeletonDataAsset::Load("Skeletons/Bad");
        // The asset description itself is valid, so loading it succeeds; only the skeleton data
        // behind it is null, and the log names the faulty file.
        ASSERT_TRUE(asset);
        EXPECT_FALSE(asset->GetSkeletonData()) << bad;
        EXPECT_TRUE(log_.Contains("Skeletons/Bad.skeleton")) << bad;
    }
    auto* w = Widget();
    // The path is replaced before the first step, so the widget never builds the chest and has no
    // old skeleton to fall back on.
    w->skeletonDataAssetPath = "Skeletons/Missing";
    app().Step();
    EXPECT_FALSE(w->IsValid());
    EXPECT_TRUE(log_.Contains("Skeletons/Missing is missing"));
}

}  // namespace
