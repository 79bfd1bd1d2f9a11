/*
 * Exercises the Extensions and LayerHelper helpers against small scenes built in code: component
 * lookups, layers, widgets, vector maths, bounds, camera conversions and screen queries. The
 * SceneExt fixture resets the shared managers around each of its tests and fixes the screen size
 * that the camera numbers depend on. Its helpers create objects, orthographic cameras and
 * renderers, and the tests compare results with values worked out by hand. Widget tests observe
 * call order through a static journal that must be switched on before the action and off
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/startup/LogThread.h"
#include "core/startup/Settings.h"
#include "core/text/Extensions.h"
#include "core/text/LayerHelper.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/ui/widgets/UIAtlas.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/InputSink.h"
#include "scene/SceneLayer.h"
#include "support/TestSupport.h"

using engine::Bounds;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class SceneExt : public qmtest::AppTest {
protected:
    SceneExt() {
        // Reset here and again in the destructor, so no state enters from an earlier test or leaks
        // into a later one.
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
        // The 4:3 screen is part of the expected values below: an orthographic camera of size 5
        // sees 5 units up and down and 5 * 4 / 3, about 6.67, to each side.
        app().device().screenWidth = 1024;
        app().device().screenHeight = 768;
    }
    ~SceneExt() override {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
    }
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    // The size is half the height of the view in world units. Cameras are placed at negative z and
    // look towards positive z, so objects at z = 0 lie in front of them.
    engine::Camera* OrthoCamera(const std::string& name, Vector3 position, float size) {
        auto* go = Make(name);
        go->transform()->SetPosition(position);
        auto* cam = static_cast<engine::Camera*>(go->AddComponent("Camera"));
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(size);
        return cam;
    }
    engine::MeshRenderer* AddRenderer(GameObject* go, Vector3 localCenter, Vector3 size) {
        auto* r = go->AddComponent<engine::MeshRenderer>();
        // The box is set by hand in the object's local space, so no mesh is needed. The object's
        // position then shifts it into world space.
        r->localBounds = Bounds(localCenter, size);
        return r;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- Component lookups and render layers

struct FakeWindow : engine::Behaviour {};

TEST_F(SceneExt, LookupsFindTheComponentOnTheObjectItsAncestorsOrItsRoot) {
    auto* root = Make("Root");
    auto* layer = root->AddComponent<SceneLayer>();
    auto* panel = root->AddComponent<engine::ui::UIPanel>();
    auto* window = root->AddComponent<FakeWindow>();
    auto* mid = Make("Mid", root);
    auto* leaf = Make("Leaf", mid);
    auto* label = leaf->AddComponent<engine::ui::UILabel>();

    EXPECT_EQ(Extensions::SceneLayer(leaf), layer);
    EXPECT_EQ(Extensions::UIPanel(leaf), panel);
    EXPECT_EQ(Extensions::ViewController<FakeWindow>(leaf), window);
    EXPECT_EQ(Extensions::UILabel(leaf), label);
    // A label is also a widget, so the lookup by base type returns the same component, while the
    // sprite lookup on the next line finds nothing.
    EXPECT_EQ(Extensions::UIWidget(leaf), label);
    EXPECT_EQ(Extensions::UISprite(leaf), nullptr);
    EXPECT_EQ(Extensions::UIRoot(leaf), nullptr);
    EXPECT_EQ(Extensions::SceneLayer(Make("Alone")), nullptr);

    // The atlas beside a collection component.
    auto* atlasObj = Make("Atlas");
    auto* atlas = atlasObj->AddComponent<engine::ui::UIAtlas>();
    auto* collection = atlasObj->AddComponent<FakeWindow>();
    // The lookup starts from a component here, not from a game object, and finds the atlas that
    // sits on the same object.
    EXPECT_EQ(Extensions::UIAtlas(collection), atlas);

    EXPECT_EQ(Extensions::InputSink(nullptr), nullptr);
    EXPECT_EQ(Extensions::SceneLayer(nullptr), nullptr);
    EXPECT_EQ(Extensions::UIPanel(nullptr), nullptr);
    EXPECT_EQ(Extensions::UIAtlas(nullptr), nullptr);
    EXPECT_EQ(Extensions::AddInputSinkIfNeeded(nullptr), nullptr);
}

TEST_F(SceneExt, InputSinkIsAddedOnlyWhenMissing) {
    auto* go = Make("Touchable");
    EXPECT_EQ(Extensions::InputSink(go), nullptr);
    InputSink* sink = Extensions::AddInputSinkIfNeeded(go);
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(Extensions::AddInputSinkIfNeeded(go), sink);
    EXPECT_EQ(Extensions::InputSink(go), sink);
    EXPECT_EQ(go->GetComponents<InputSink>().size(), 1u);
}

TEST_F(SceneExt, RenderLayersFollowTheRootsSceneLayerThroughInactiveObjects) {
    auto* root = Make("Root");
    root->SetLayer(5);
    root->AddComponent<SceneLayer>();
    auto* obj = Make("Obj", root);
    auto* hidden = Make("Hidden", obj);
    hidden->SetActive(false);
    auto* deep = Make("Deep", hidden);
    // Starts at Obj, but the layer value comes from the root, which carries the SceneLayer. Deep
    // gets layer 5 although its parent is inactive, so the walk must not skip inactive objects.
    Extensions::SetSceneLayerRecursively(obj);
    for (auto* g : {obj, hidden, deep}) EXPECT_EQ(g->layer(), 5) << g->name();

    auto* plainRoot = Make("Plain");
    auto* child = Make("Child", plainRoot);
    child->SetLayer(2);
    // No SceneLayer on this root, so the child keeps layer 2 instead of taking over the root's
    // layer.
    Extensions::SetSceneLayerRecursively(child);
    EXPECT_EQ(child->layer(), 2);

    LayerHelper::SetLayerRecursive(plainRoot, 7);
    EXPECT_EQ(plainRoot->layer(), 7);
    EXPECT_EQ(child->layer(), 7);
    LayerHelper::SetLayerRecursive(nullptr, 1);
}

// ---- Widgets

class RecordingWidget : public engine::ui::UIWidget {
public:
    // Static, so every widget writes to the same list and the order across objects can be
    // compared. Null means that nothing is recorded.
    static inline std::vector<std::string>* journal = nullptr;
    void ParentHasChanged() override {
        UIWidget::ParentHasChanged();
        if (journal) journal->push_back("parent " + name());
    }

protected:
    void OnAnchor() override {
        UIWidget::OnAnchor();
        if (journal) journal->push_back("anchor " + name());
    }
};

// Ties the journal to a scope: the destructor clears the static pointer even when a test leaves
// early, so no widget writes to a destroyed vector. Keep one alive at a time, because the first to
// be destroyed switches recording off.
struct WidgetJournal {
    std::vector<std::string> lines;
    WidgetJournal() { RecordingWidget::journal = &lines; }
    ~WidgetJournal() { RecordingWidget::journal = nullptr; }
};

TEST_F(SceneExt, ParentChangeNoticesReachTheSubtreeChildrenFirst) {
    WidgetJournal j;
    auto* w = Make("W");
    auto* top = w->AddComponent<RecordingWidget>();
    auto* c1 = Make("C1", w);
    c1->AddComponent<RecordingWidget>();
    // An object without a widget in the middle of the chain. G1 below it must still be told, so
    // the walk goes through objects and not only through widgets.
    auto* plain = Make("Plain", c1);
    Make("G1", plain)->AddComponent<RecordingWidget>();
    Make("C2", w)->AddComponent<RecordingWidget>();
    Extensions::ParentHasChangedWithChilds(top);
    // Each widget comes after its descendants: G1 before C1, then the sibling C2, and W last.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"parent G1", "parent C1", "parent C2", "parent W"}));
    Extensions::ParentHasChangedWithChilds(nullptr);
}

TEST_F(SceneExt, AnchorsAreRefreshedFromTheTopmostWidgetAncestorDown) {
    WidgetJournal j;
    auto* target = Make("Target");
    auto* top = Make("Top");
    auto* topWidget = top->AddComponent<RecordingWidget>();
    topWidget->SetAnchor(target->transform(), 0, 0, 0, 0);
    auto* gap = Make("Gap", top);  // no widget: skipped on the way up
    auto* leaf = Make("Leaf", gap);
    auto* leafWidget = leaf->AddComponent<RecordingWidget>();
    leafWidget->SetAnchor(top->transform(), 1, 1, -1, -1);
    // Drops whatever the setup calls may have recorded, so only the refresh below is compared.
    j.lines.clear();
    Extensions::ResetAndUpdateAnchorsRecursively(leafWidget);
    // The refresh starts at the leaf, climbs past Gap to Top and then works downwards. Top must
    // come first because the leaf is anchored to it and would otherwise be placed against old
    // edges.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"anchor Top", "anchor Leaf"}));
}

TEST_F(SceneExt, QuadSizeCutsTheLongerSideKeepingTheAspect) {
    struct Case {
        int w, h, side, ew, eh;
    };
    auto* sprite = Make("Quad")->AddComponent<engine::ui::UISprite>();
    // The side is an upper limit, so 40 x 30 with side 50 stays as it is. For 300 x 70 with side
    // 100 the longer side becomes 100 and the other 70 * 100 / 300 = 23.3, stored as 23.
    for (const Case& c : {Case{200, 100, 50, 50, 25}, Case{100, 200, 50, 25, 50}, Case{40, 30, 50, 40, 30},
                          Case{100, 100, 30, 30, 30}, Case{300, 70, 100, 100, 23}, Case{70, 300, 100, 23, 100}}) {
        sprite->SetDimensions(c.w, c.h);
        Extensions::SetQuadSize(sprite, c.side);
        EXPECT_EQ(sprite->width(), c.ew) << c.w << "x" << c.h << " to " << c.side;
        EXPECT_EQ(sprite->height(), c.eh) << c.w << "x" << c.h << " to " << c.side;
    }
}

TEST_F(SceneExt, ShadowIsAGreyTranslucentCopyOneDepthBelow) {
    auto* atlasObj = Make("Icons");
    auto* atlas = atlasObj->AddComponent<engine::ui::UIAtlas>();
    atlas->AddSprite({"star", 0, 0, 40, 20});
    auto* spriteObj = Make("Star");
    spriteObj->SetLayer(3);
    auto* sprite = spriteObj->AddComponent<engine::ui::UISprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("star");
    sprite->flip = engine::ui::UIBasicSprite::Flip::Horizontally;
    sprite->SetDepth(5);
    // Deliberately different from the 40 x 20 atlas entry, so the size checks below can tell the
    // atlas size from a copy of the source's dimensions.
    sprite->SetDimensions(100, 100);

    auto* shadow = Extensions::CreateShadow(sprite, {3, -3, 0});
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->transform()->parent(), spriteObj->transform());
    EXPECT_EQ(shadow->atlas(), atlas);
    EXPECT_EQ(shadow->spriteName(), "star");
    EXPECT_EQ(shadow->flip, engine::ui::UIBasicSprite::Flip::Horizontally);
    EXPECT_EQ(shadow->width(), 40);  // pixel-perfect: the sprite's own size
    EXPECT_EQ(shadow->height(), 20);
    // One less than the source's depth of 5, so the shadow is drawn behind it.
    EXPECT_EQ(shadow->depth(), 4);
    EXPECT_EQ(shadow->color(), (engine::Color{82 / 255.f, 82 / 255.f, 82 / 255.f, 192 / 255.f}));
    EXPECT_EQ(shadow->transform()->localPosition(), (Vector3{3, -3, 0}));
    EXPECT_EQ(shadow->gameObject()->layer(), 3);
    EXPECT_EQ(Extensions::CreateShadow(nullptr, {}), nullptr);
}

// ---- Vectors, angles and transforms

TEST_F(SceneExt, RoundingGoesToTheEvenNeighbourAndIntCutsTowardZero) {
    struct Case {
        float in, rounded, cut;
    };
    // Ties show the difference between the two: 2.5 rounds to 2 and 3.5 to 4, while cutting gives
    // 2 and 3. For -2.7 rounding gives -3 and cutting -2. The value 1e9 is exact as a float and
    // still fits a 32-bit int.
    for (const Case& c : {Case{2.5f, 2, 2}, Case{3.5f, 4, 3}, Case{-2.5f, -2, -2}, Case{-2.7f, -3, -2},
                          Case{0.49f, 0, 0}, Case{1e9f, 1e9f, 1e9f}}) {
        const Vector3 r = Extensions::Round({c.in, c.in, c.in});
        // By default z passes through untouched; the flag on the next call includes it.
        EXPECT_EQ(r, (Vector3{c.rounded, c.rounded, c.in})) << c.in;
        EXPECT_EQ(Extensions::Round({c.in, c.in, c.in}, true).z, c.rounded) << c.in;
        const Vector3 i = Extensions::Int({c.in, c.in, c.in});
        EXPECT_EQ(i, (Vector3{c.cut, c.cut, c.in})) << c.in;
        EXPECT_EQ(Extensions::Int({c.in, c.in, c.in}, true).z, c.cut) << c.in;
    }
}

TEST_F(SceneExt, QuadrantsOfAngles) {
    using Q = Extensions::Quadrans;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float angle;
        Q quadrant;
    };
    // The ranges are 0 up to but not including 90 for FIRST, 90 to 180 for SECOND, -90 up to 0 for
    // FOURTH and -180 up to -90 for THIRD. Angles are not wrapped, so 270 gives FIRST and not the
    // quadrant of -90. NaN fails every comparison and also ends at FIRST.
    for (const Case& c : {Case{0, Q::FIRST}, Case{89.9f, Q::FIRST}, Case{90, Q::SECOND}, Case{180, Q::SECOND},
                          Case{-0.1f, Q::FOURTH}, Case{-90, Q::FOURTH}, Case{-90.1f, Q::THIRD}, Case{-180, Q::THIRD},
                          Case{180.1f, Q::FIRST}, Case{270, Q::FIRST}, Case{-181, Q::FIRST}, Case{nan, Q::FIRST}})
        EXPECT_EQ(Extensions::GetQuadransFromAngle(c.angle), c.quadrant) << c.angle;
}

TEST_F(SceneExt, VectorCopiesAndPlaneDistance) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(Extensions::X(v, 9), (Vector3{9, 2, 3}));
    EXPECT_EQ(Extensions::Y(v, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(Extensions::Z(v, 9), (Vector3{1, 2, 9}));
    EXPECT_EQ(Extensions::X(Vector2{1, 2}, 9), (Vector2{9, 2}));
    EXPECT_EQ(Extensions::Y(Vector2{1, 2}, 9), (Vector2{1, 9}));
    EXPECT_EQ(Extensions::ToVector2(v), (Vector2{1, 2}));
    EXPECT_EQ(Extensions::ToVector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
    // The z gap of 130 is ignored: the x and y differences 3 and 4 give 5.
    EXPECT_FLOAT_EQ(Extensions::Distance2D({0, 0, -50}, {3, 4, 80}), 5);
}

TEST_F(SceneExt, ResetClearsTheLocalTransformAfterReparenting) {
    auto* parent = Make("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    auto* obj = Make("Obj");
    auto* t = obj->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalEulerAngles({0, 0, 45});
    t->SetLocalScale({2, 2, 2});
    Extensions::Reset(t, parent->transform());
    EXPECT_EQ(t->parent(), parent->transform());
    EXPECT_EQ(t->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t->localEulerAngles(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
    // Local zero under a parent at x = 10 puts the object at world x = 10. Keeping the world
    // position while reparenting would fail here.
    EXPECT_EQ(t->position(), (Vector3{10, 0, 0}));
    Extensions::Reset(nullptr);
}

// ---- Bounds

TEST_F(SceneExt, FlatBoxesIntersectWhenTheyOverlapOrTouch) {
    struct Case {
        Bounds a, b;
        bool intersect;
        float area;
    };
    // Spans -1 to 1 on each axis. The first case spans 0 to 2, so the overlap is 1 x 1. In the
    // case with size 1 x 4, x runs from 0 to 1 and y is clipped to -1 to 1, which gives area 2.
    const Bounds unit({0, 0, 0}, {2, 2, 2});
    for (const Case& c : {Case{unit, Bounds({1, 1, 0}, {2, 2, 2}), true, 1},
                          Case{unit, Bounds({2, 0, 0}, {2, 2, 2}), true, 0},  // touching along an edge
                          Case{unit, Bounds({2, 2, 0}, {2, 2, 2}), true, 0},  // touching at a corner
                          Case{unit, Bounds({3, 0, 0}, {2, 2, 2}), false, 0},
                          Case{unit, Bounds({0.5f, 0, 50}, {1, 4, 0}), true, 2},  // z is ignored
                          Case{unit, Bounds({0, 0, 0}, {0.5f, 0.5f, 0}), true, 0.25f}}) {
        EXPECT_EQ(Extensions::IntersectsBoundsAs2D(c.a, c.b), c.intersect);
        // Swapping the boxes must not change the answer.
        EXPECT_EQ(Extensions::IntersectsBoundsAs2D(c.b, c.a), c.intersect);
        EXPECT_FLOAT_EQ(Extensions::AreaOfIntersectBounds2D(c.a, c.b), c.area);
    }
    EXPECT_FLOAT_EQ(Extensions::AreaOfBounds2D(Bounds({5, 5, 5}, {3, 4, 10})), 12);
}

TEST_F(SceneExt, BoundsUniteActiveRenderersExceptIgnoredNames) {
    auto* obj = Make("Obj");
    obj->transform()->SetPosition({10, 0, 0});
    AddRenderer(obj, {0, 0, 0}, {2, 2, 0});
    auto* right = Make("Right", obj);
    right->transform()->SetLocalPosition({4, 0, 0});
    AddRenderer(right, {0, 0, 0}, {2, 2, 0});
    auto* glow = Make("Glow_fx", obj);
    AddRenderer(glow, {0, 0, 0}, {40, 40, 0});
    auto* hidden = Make("Hidden", obj);
    hidden->SetActive(false);
    AddRenderer(hidden, {-20, 0, 0}, {2, 2, 0});

    const Bounds b = Extensions::GetBounds(obj, false, "_fx");
    // Obj covers x 9 to 11 and Right, at world x = 14, covers 13 to 15. Together that is 9 to 15:
    // centre 12, width 6.
    ExpectNear(b.center, {12, 0, 0});
    ExpectNear(b.size(), {6, 2, 0});
    const Bounds local = Extensions::GetBounds(obj, true, "_fx");
    // The local form is relative to the object: world centre 12 minus the object's x of 10 gives
    // 2.
    ExpectNear(local.center, {2, 0, 0});
    // With the glow counted, its box from x = -10 to 30 swallows the other two. The inactive
    // renderer starts at -11, so a width of exactly 40 also shows that it was left out.
    ExpectNear(Extensions::GetBounds(obj, false, "").size(), {40, 40, 0});

    EXPECT_EQ(Extensions::GetBounds(Make("Empty"), true, ""), Bounds());
    EXPECT_EQ(Extensions::GetBounds(nullptr, false, ""), Bounds());
}

// ---- Cameras

TEST_F(SceneExt, PositionsMoveBetweenCamerasThroughTheScreen) {
    auto* src = OrthoCamera("Src", {0, 0, -10}, 5);
    auto* dst = OrthoCamera("Dst", {100, 0, -10}, 10);
    // The point lies 1/5 and 2/5 of the half height from the centre of src. Under dst, with half
    // height 10, that is 2 and 4, and adding the camera's x of 100 gives 102. The z of 7 is
    // carried over unless a fourth argument replaces it.
    ExpectNear(Extensions::CamToCam_ConvertPosition({1, 2, 7}, src, dst), {102, 4, 7});
    ExpectNear(Extensions::CamToCam_ConvertPosition({1, 2, 7}, src, dst, -3), {102, 4, -3});

    auto* persp = static_cast<engine::Camera*>(Make("Persp")->AddComponent("Camera"));
    // Half the view angle is 45 degrees, whose tangent is 1, so half the visible height equals the
    // distance from the camera.
    persp->SetFieldOfView(90);
    // The screen centre seen 5 units in front of a camera at the origin.
    ExpectNear(Extensions::CamToCam_ConvertPositionPersp({0, 0, 0}, src, persp, 5), {0, 0, 5});
    // The right edge of the screen at distance 5 under a 90-degree view: 5 * aspect to the right.
    ExpectNear(Extensions::CamToCam_ConvertPositionPersp({5 * 4 / 3.f, 0, 0}, src, persp, 5), {5 * 4 / 3.f, 0, 5});
}

TEST_F(SceneExt, MissingCameraLeavesThePositionUnchanged) {
    auto* src = OrthoCamera("Src", {0, 0, -10}, 5);
    const Vector3 p{1, 2, 3};
    EXPECT_EQ(Extensions::CamToCam_ConvertPosition(p, src, nullptr), p);
    EXPECT_TRUE(log_.Contains("CamToCam_ConvertPosition: src Src (Camera) dst "));
    // The point comes back whole: the requested z of 9 is not applied when a camera is missing.
    EXPECT_EQ(Extensions::CamToCam_ConvertPosition(p, nullptr, src, 9), p);
    EXPECT_TRUE(log_.Contains("CamToCam_ConvertPosition: src  dst Src (Camera)"));
    // Empties the log so the last check sees only what the perspective variant writes.
    log_.Clear();
    EXPECT_EQ(Extensions::CamToCam_ConvertPositionPersp(p, nullptr, src, 9), p);
    EXPECT_FALSE(log_.Contains("CamToCam_ConvertPosition"));
}

TEST_F(SceneExt, SizesPassThroughWholeReferencePixels) {
    InstancesManager::Settings()->gameReferenceResolution.height = 768;
    // 384 / 768 * 2: one world unit per pixel under src, two under dst.
    auto* src = OrthoCamera("Src", {0, 0, -10}, 384);
    auto* dst = OrthoCamera("Dst", {0, 0, -10}, 768);
    EXPECT_EQ(Extensions::CamToCam_ConvertSize({2.5f, 3.5f}, src, dst, 0), (Vector3{4, 8, 0}));  // 2 and 4 pixels
    // The pixel step rounds ties to even for negative values too: -2.5 becomes -2 pixels and then
    // -4 units, while 10.4 becomes 10 pixels and 20 units.
    EXPECT_EQ(Extensions::CamToCam_ConvertSize({-2.5f, 10.4f}, src, dst, 0), (Vector3{-4, 20, 0}));

    // The centre is converted as a position and the size as a size. The centre takes the given z
    // of 7, and the result is flat, with depth 0.
    const Bounds b = Extensions::CamToCam_ConvertBounds(Bounds({1, 2, 5}, {2.5f, 3.5f, 9}), src, dst, 7);
    ExpectNear(b.center, {2, 4, 7});
    ExpectNear(b.size(), {4, 8, 0});

    // A perspective camera's scale grows with the distance from it.
    auto* persp = static_cast<engine::Camera*>(Make("Persp")->AddComponent("Camera"));
    persp->SetFieldOfView(90);
    // The plane z = 0 is now 384 away, where a 90-degree view has half height 384. That matches
    // the size of src, so 10 units stay 10.
    persp->transform()->SetPosition({0, 0, -384});
    ExpectNear(Extensions::CamToCam_ConvertSize({10, 10}, persp, src, 0), {10, 10, 0});

    // A missing camera counts with scale 1 and is logged.
    ExpectNear(Extensions::CamToCam_ConvertSize({10, 10}, src, nullptr, 0), {10.f / 384, 10.f / 384, 0});
    EXPECT_TRUE(log_.Contains("Camera is not found : "));
}

TEST_F(SceneExt, ReferenceHeightThatIsNotPositiveFallsBackWithAnError) {
    // The height is a divisor in the scale, so 0 has to be replaced before use. Converting to the
    // same camera must still return the size it was given.
    InstancesManager::Settings()->gameReferenceResolution.height = 0;
    auto* src = OrthoCamera("Src", {0, 0, -10}, 384);
    ExpectNear(Extensions::CamToCam_ConvertSize({2, 2}, src, src, 0), {2, 2, 0});
    EXPECT_TRUE(log_.Contains("reference height is not positive"));
}

TEST_F(SceneExt, CameraThatSeesAnObject) {
    auto* a = OrthoCamera("A", {0, 0, -10}, 5);  // sees x within 20/3 of 0
    auto* b = OrthoCamera("B", {100, 0, -10}, 5);
    auto at = [&](Vector3 p) {
        auto* go = Make("Obj");
        go->transform()->SetPosition(p);
        return go;
    };
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(at({0, 0, 0})), a);
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(at({101, 3, 50})), b);
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(at({500, 0, 0})), nullptr);
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(at({0, 0, -20})), nullptr);  // behind the camera
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(nullptr), nullptr);

    // A renderer's box that only reaches into the view counts; so does a collider's.
    auto* wide = at({7.5f, 0, 0});
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(wide), nullptr);
    AddRenderer(wide, {0, 0, 0}, {2, 2, 0});
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(wide), a);
    // B sees x from about 93.33 to 106.67. The collider's box spans 91.5 to 93.5 and just enters
    // that range.
    auto* touched = at({92.5f, 0, 0});
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(touched), nullptr);
    touched->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(touched), b);
    // A renderer box of size zero falls back to the small box at the position.
    auto* flat = at({0, 0, 0});
    // The empty box is centred at x = 50, which neither camera sees, so finding A proves that the
    // object's own position was used.
    AddRenderer(flat, {50, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(flat), a);

    // Cameras with an empty viewport and disabled ones are skipped; the first enabled camera wins.
    auto* a2 = OrthoCamera("A2", {0, 0, -10}, 5);
    a->SetRect({0, 0, 0, 1});
    auto* origin = at({0, 0, 0});
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(origin), a2);
    a->SetRect({0, 0, 1, 1});
    a->SetEnabled(false);
    // Turning A off and on again moves it behind A2 in the order, although it was created first.
    a->SetEnabled(true);  // now enabled after A2
    EXPECT_EQ(Extensions::GetCameraThatContainsObject(origin), a2);
}

// ---- Screen and network

TEST_F(SceneExt, ScreenRatiosInEitherOrientation) {
    struct Case {
        int w, h;
        float ratio;
        bool is43;
    };
    // A portrait 768 x 1024 screen has ratio 0.75 and still counts as 4:3. One extra pixel, 1001 x
    // 750, gives about 1.3347 against 1.3333 and is already rejected.
    for (const Case& c :
         {Case{1024, 768, 4 / 3.f, true}, Case{768, 1024, 0.75f, true}, Case{2048, 1536, 4 / 3.f, true},
          Case{1920, 1080, 16 / 9.f, false}, Case{1000, 750, 4 / 3.f, true}, Case{1001, 750, 1001 / 750.f, false}}) {
        app().device().screenWidth = c.w;
        app().device().screenHeight = c.h;
        EXPECT_FLOAT_EQ(Extensions::GetScreenRatio(), c.ratio) << c.w << "x" << c.h;
        EXPECT_EQ(Extensions::IsScreen43(), c.is43) << c.w << "x" << c.h;
    }
    app().device().screenWidth = 1920;
    app().device().screenHeight = 1080;
    EXPECT_TRUE(Extensions::IsScreenRatio(16 / 9.f));
    EXPECT_TRUE(Extensions::IsScreenRatio(9 / 16.f));
    // Bounds the tolerance from above: a difference of 0.0001 is too much.
    EXPECT_FALSE(Extensions::IsScreenRatio(16 / 9.f + 1e-4f));
    // A height of 0 must give ratio 0 instead of a division by zero, and the checks built on
    // screen shape must answer false.
    app().device().screenHeight = 0;
    EXPECT_EQ(Extensions::GetScreenRatio(), 0);
    EXPECT_FALSE(Extensions::IsScreen43());
    EXPECT_FALSE(Extensions::IsIPhoneX());
}

TEST_F(SceneExt, InternetFollowsThePlatformsReachability) {
    app().device().internetReachable = true;
    EXPECT_TRUE(Extensions::CheckInternet());
    // Flipped within one test, so an answer cached from the first call would fail.
    app().device().internetReachable = false;
    EXPECT_FALSE(Extensions::CheckInternet());
}

// Works on a plain colour value, so it runs without the scene fixture.
TEST(SceneExtColour, AlphaReplacedColourKept) {
    EXPECT_EQ(Extensions::A({1, 0, 0, 1}, 0.25f), (engine::Color{1, 0, 0, 0.25f}));
}

}  // namespace
