/*
 * Exercises the helpers that round local positions, snap objects to screen pixels and break dotted
 * text into lines. Tests that build engine objects run in fixtures derived from qmtest::AppTest,
 * while the line breaking is tested without a scene, using a measure of ten units per character.
 * The pixel tests project positions with WorldToScreenPoint and judge the screen coordinates,
 * since world positions alone do not show whether a pixel was hit. Several cases pass null or
 * unsuitable objects and expect them to be left alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/text/TextFormer.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/layout/UITable.h"
#include "support/TestSupport.h"

namespace {
// Adds nothing to its base; the separate class gives these tests a suite name of their own.
class TextFormerRound : public qmtest::AppTest {};

// Ten units per character.
float TenPerChar(const std::string& s) { return static_cast<float>(s.size()) * 10.f; }

// The object and font names passed here turn up in the error that a too wide word logs.
std::string Break(const std::string& text, float width) {
    return TextFormer::BreakDottedText(text, width, TenPerChar, "Label", "MainFont");
}
}  // namespace

// Halves go to the even neighbour: 2.5 becomes 2 and -3.5 becomes -4. Z keeps its fraction unless
// the second argument is true; then 2.5 becomes 2 as well.
TEST_F(TextFormerRound, LocalXAndYGoToWholeUnitsHalvesToEven) {
    auto* go = engine::GameObject::Create("Row");
    go->transform()->SetLocalPosition({2.5f, -3.5f, 1.5f});
    TextFormer::Round(go);
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{2, -4, 1.5f}));
    go->transform()->SetLocalPosition({0.49f, 1.51f, 2.5f});
    TextFormer::Round(go->transform(), true);
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{0, 2, 2}));
    // The casts choose between the two pointer overloads; both must accept null.
    TextFormer::Round(static_cast<engine::Transform*>(nullptr));
    TextFormer::Round(static_cast<engine::GameObject*>(nullptr));
}

TEST_F(TextFormerRound, MakeRoundTreatsEveryTransformOfTheList) {
    auto* parent = engine::GameObject::Create("Grid");
    auto* a = engine::GameObject::Create("A", parent->transform());
    auto* b = engine::GameObject::Create("B", parent->transform());
    parent->transform()->SetLocalPosition({10.3f, 0, 0});
    a->transform()->SetLocalPosition({0.5f, 12.7f, 0});
    b->transform()->SetLocalPosition({1.5f, -0.2f, 0});
    // The null in the middle must be stepped over without ending the pass, or b would keep its
    // fraction. The parent is not in the list and stays at 10.3.
    TextFormer::MakeRound({a->transform(), nullptr, b->transform()});
    EXPECT_EQ(a->transform()->localPosition(), (engine::Vector3{0, 13, 0}));
    EXPECT_EQ(b->transform()->localPosition(), (engine::Vector3{2, 0, 0}));
    EXPECT_FLOAT_EQ(parent->transform()->localPosition().x, 10.3f);
}

// Dots are the places to break, and each stays at the end of its line. In a width of 50 the line
// "aa.bb." stands although it has six characters, 60 units, so the closing dot is not held against
// the width. A text that ends in a dot gets no empty line after it.
TEST(TextFormerLines, DottedTextFillsLinesThatFit) {
    struct Case {
        const char* text;
        float width;
        const char* expected;
    };
    const Case cases[] = {
        {"no dots here", 200, "no dots here"}, {"aa.bb.cc", 80, "aa.bb.cc"}, {"aa.bb.cc", 50, "aa.bb.\ncc"},
        {"aa.bb.cc", 30, "aa.\nbb.\ncc"},      {"aa.bb.", 50, "aa.bb."},     {"", 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Break(c.text, c.width), c.expected) << c.text << " in " << c.width;
}

TEST(TextFormerLines, AWordWiderThanTheBoxIsDroppedWithAnError) {
    qmtest::LogCapture log;
    // The middle word takes 100 units and can never fit 40, so it goes together with its dot. The
    // others stay on two lines, as "aa.cc" would take 50.
    EXPECT_EQ(Break("aa.bbbbbbbbbb.cc", 40), "aa.\ncc");
    EXPECT_TRUE(
        log.Contains("Object: Label Word: bbbbbbbbbbis a very big! Please change word or change font : MainFont"));
    // Cleared so that the count below covers the second call alone.
    log.Clear();
    // Spaces are no break points: the whole text is one word of 18 characters, 180 units, and
    // nothing is left of it.
    EXPECT_EQ(Break("a single long text", 50), "");
    EXPECT_EQ(log.Count("is a very big!"), 1);
}

// ---- positions on whole pixels

namespace {
class TextFormerPixels : public qmtest::AppTest {
protected:
    // A mask of -1 has all bits set, so by default this camera draws every layer.
    engine::Camera* Ortho(int cullingMask = -1) {
        auto* go = engine::GameObject::Create("Cam");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(3.7f);
        cam->SetCullingMask(cullingMask);
        return cam;
    }
    // The renderer matters: CorrectPosition returns the position unchanged for an object that has
    // none.
    engine::GameObject* Drawn(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->AddComponent<engine::MeshRenderer>();
        return go;
    }
};
}  // namespace

TEST_F(TextFormerPixels, CorrectPositionSnapsXUpAndYDownToWholePixels) {
    auto* cam = Ortho();
    auto* sprite = Drawn("Sprite");
    const engine::Vector3 pos{0.123f, -0.456f, 2.f};
    const engine::Vector3 before = cam->WorldToScreenPoint(pos);
    // Guards the test itself: if x already lay on a whole pixel, the ceil check would pass without
    // any snapping.
    ASSERT_NE(before.x, std::floor(before.x));
    const engine::Vector3 out = TextFormer::CorrectPosition(sprite, pos, cam);
    const engine::Vector3 after = cam->WorldToScreenPoint(out);
    // The tolerance allows for float error on the way to the screen and back; the snapped point is
    // not exactly whole.
    EXPECT_NEAR(after.x, std::ceil(before.x), 1e-3f);
    EXPECT_NEAR(after.y, std::floor(before.y), 1e-3f);
    EXPECT_EQ(out.z, pos.z);

    // Cases left alone.
    auto* bare = engine::GameObject::Create("NoRenderer");
    auto* persp = engine::GameObject::Create("Persp");
    persp->transform()->SetPosition({0, 0, 2});
    auto* perspCam = persp->AddComponent<engine::Camera>();
    perspCam->SetOrthographic(false);
    // Without a renderer, an object or an orthographic camera, the position must come back exactly
    // as given.
    EXPECT_EQ(TextFormer::CorrectPosition(bare, pos, cam), pos);
    EXPECT_EQ(TextFormer::CorrectPosition(nullptr, pos, cam), pos);
    EXPECT_EQ(TextFormer::CorrectPosition(sprite, pos, nullptr), pos);
    EXPECT_EQ(TextFormer::CorrectPosition(sprite, pos, perspCam), pos);
    EXPECT_EQ(TextFormer::CorrectSpritePosition(nullptr, pos, cam), pos);
}

TEST_F(TextFormerPixels, RecursivePassesTreatSpritesAndTextsAsAsked) {
    auto* cam = Ortho();
    auto* root = Drawn("Root");
    root->AddComponent<engine::AtlasSprite>();
    auto* child = Drawn("Label", root);
    auto* text = child->AddComponent<engine::TextMesh>();
    root->transform()->SetPosition({0.123f, 0.321f, 0});
    child->transform()->SetPosition({1.017f, 0.711f, 0});
    const engine::Vector3 childBefore = child->transform()->localPosition();

    // The flags ask for sprites and then for texts; with neither given, as in the second call,
    // texts are treated as well.
    TextFormer::CorrectObjectRec(root, true, false);
    const engine::Vector3 s = cam->WorldToScreenPoint(root->transform()->position());
    // round finds the nearest whole pixel, so this holds whichever way the position was snapped.
    EXPECT_NEAR(s.x, std::round(s.x), 1e-3f);
    EXPECT_NEAR(s.y, std::round(s.y), 1e-3f);
    // Compared locally on purpose: the child's world position moves along with the root even when
    // the child itself is left alone.
    EXPECT_EQ(child->transform()->localPosition(), childBefore) << "texts were not asked for";
    TextFormer::CorrectObjectRec(root);
    const engine::Vector3 t = cam->WorldToScreenPoint(child->transform()->position());
    EXPECT_NEAR(t.x, std::round(t.x), 1e-3f);

    TextFormer::MakePixelPerfectRec(root, true, true);
    EXPECT_EQ(root->GetComponent<engine::AtlasSprite>()->PixelPerfectPasses(), 1);
    EXPECT_EQ(text->PixelPerfectPasses(), 1);
    EXPECT_EQ(text->Commits(), 1);
    // Only what the given camera draws.
    child->SetLayer(5);
    // With only bit 5 set the camera draws the child's layer and not the root's, so the sprite's
    // count stays at 1 while the text's rises to 2.
    cam->SetCullingMask(1 << 5);
    TextFormer::MakeScenePixelPerfect(true, true, cam);
    EXPECT_EQ(root->GetComponent<engine::AtlasSprite>()->PixelPerfectPasses(), 1);
    EXPECT_EQ(text->PixelPerfectPasses(), 2);
}

// Unlike the list form, this rounds the grid's own object as well as the row below it. Z is left
// at 0.5, and halves again go to even: 3.5 to 4 and -7.5 to -8.
TEST_F(TextFormerPixels, MakeRoundOfAGridRoundsItAndTheRowsItArranges) {
    auto* go = engine::GameObject::Create("Grid");
    auto* grid = go->AddComponent<engine::ui::UIGrid>();
    auto* row = engine::GameObject::Create("Row", go->transform());
    go->transform()->SetLocalPosition({3.5f, 0.4f, 0.5f});
    row->transform()->SetLocalPosition({0.6f, -7.5f, 0});
    TextFormer::MakeRound(grid);
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{4, 0, 0.5f}));
    EXPECT_EQ(row->transform()->localPosition(), (engine::Vector3{1, -8, 0}));
    TextFormer::MakeRound(static_cast<engine::ui::UITable*>(nullptr));
}

TEST_F(TextFormerPixels, DottedTextBreaksToTheBoxColliderWidth) {
    auto* go = engine::GameObject::Create("Sign");
    auto* text = go->AddComponent<engine::TextMesh>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({5, 1, 1});
    text->text = "ab.cd.ef";
    // The line width comes from the box, whose x size is 5. The character limit must follow the
    // new text, line break included: "ab.cd.\nef" has 9 characters, so maxChars becomes 10.
    TextFormer::CreateTextFromColliderToLink(text, box);
    EXPECT_EQ(text->text, "ab.cd.\nef");
    EXPECT_EQ(text->maxChars, static_cast<int>(text->text.size()) + 1);

    // The first call changed the text, so it is set again; without a box there is no width to
    // break to and the text stays as it is.
    text->text = "ab.cd.ef";
    TextFormer::CreateTextFromColliderToLink(text, nullptr);
    EXPECT_EQ(text->text, "ab.cd.ef");
}
