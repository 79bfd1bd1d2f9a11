// Shadow and outline copies of a plain text mesh, kept in step with the main text.
#include <gtest/gtest.h>

#include "gui/widgets/TextMeshExt.h"
#include "support/TestSupport.h"

namespace {

using engine::Vector3;

// One object carries both the main text mesh and the extension. It starts without copies; they
// appear as children of the object once CreateOutline or CreateShadow is called.
class TextMeshExtTest : public qmtest::AppTest {
protected:
    TextMeshExtTest() {
        obj = engine::GameObject::Create("Title");
        obj->AddComponent<engine::PlainTextMesh>()->text = "Quest";
        ext = obj->AddComponent<TextMeshExt>();
    }
    engine::GameObject* obj = nullptr;
    TextMeshExt* ext = nullptr;
};

TEST_F(TextMeshExtTest, OutlineCopiesSitOnARing) {
    ext->outlineQuality = 4;
    ext->outlineSize = 2;
    ext->CreateOutline();
    ASSERT_EQ(ext->TextOutline.size(), 4u);
    // Quality 4 spaces the copies 360 / 4 = 90 degrees apart and size 2 is the ring's radius, so
    // copy 0 sits at (2, 0) and copy 1 at (0, 2).
    const Vector3 expected[] = {{2, 0, 1}, {0, 2, 1}, {-2, 0, 1}, {0, -2, 1}};
    for (int k = 0; k < 4; ++k) {
        auto* mesh = ext->TextOutline[static_cast<std::size_t>(k)].Get();
        ASSERT_NE(mesh, nullptr) << k;
        const Vector3 p = mesh->transform()->localPosition();
        EXPECT_NEAR(p.x, expected[k].x, 1e-5) << k;
        EXPECT_NEAR(p.y, expected[k].y, 1e-5) << k;
        EXPECT_EQ(p.z, 1) << k;
        EXPECT_EQ(mesh->gameObject()->name(), "Outline");
        EXPECT_EQ(mesh->transform()->parent(), obj->transform());
        EXPECT_EQ(mesh->GetComponent<TextMeshExt>(), nullptr) << "copies carry no script of their own";
        EXPECT_EQ(mesh->text, "Quest");
    }
    ext->CreateOutline();
    // The frame lets the removal of the first four copies take effect before the children are
    // counted; eight would mean the old ring was left behind.
    Frames(1);
    EXPECT_EQ(obj->transform()->childCount(), 4) << "old copies are replaced";
}

TEST_F(TextMeshExtTest, AlphaMultipliesEveryColour) {
    ext->textColor = {1, 1, 1, 1};
    ext->outlineColor = {0, 0, 0, 0.8f};
    ext->shadowColor = {0, 0, 0, 0.6f};
    ext->CreateOutline();
    ext->CreateShadow();
    EXPECT_FLOAT_EQ(ext->TextOutline[0]->color.a, 0.8f) << "made copies show their own alpha";
    // The factor applies to the alpha in the colour fields: 0.8 * 0.5 = 0.4 for the outline and
    // 0.6 * 0.5 = 0.3 for the shadow.
    ext->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(ext->TextMesh()->color.a, 0.5f);
    for (auto& o : ext->TextOutline) EXPECT_FLOAT_EQ(o->color.a, 0.4f);
    EXPECT_FLOAT_EQ(ext->TextShadow->color.a, 0.3f);
    // No offset is set in this test, so (1, 1, 1) is the default place of the shadow.
    EXPECT_EQ(ext->TextShadow->transform()->localPosition(), (Vector3{1, 1, 1}));
}

TEST_F(TextMeshExtTest, TextAndSizeReachEveryCopy) {
    // Without copies, SetText changes just the main mesh and must not create a shadow or outline
    // as a side effect.
    ext->SetText("Alone");
    EXPECT_EQ(ext->text(), "Alone");
    EXPECT_EQ(obj->transform()->childCount(), 0);
    ext->CreateShadow();
    ext->CreateOutline();
    ext->SetText("Both");
    ext->SetSize(30);
    EXPECT_EQ(ext->TextShadow->text, "Both");
    for (auto& o : ext->TextOutline) {
        EXPECT_EQ(o->text, "Both");
        EXPECT_EQ(o->fontSize, 30);
    }
    ext->DestroyOutline();
    ext->DestroyShadow();
    Frames(1);
    EXPECT_EQ(obj->transform()->childCount(), 0);
}

TEST_F(TextMeshExtTest, PixelPerfectRoundsHalvesToEven) {
    // Both halves go to the even neighbour, 10.5 to 10 and -3.5 to -4; rounding halves away from
    // zero would turn 10.5 into 11.
    obj->transform()->SetPosition({10.5f, -3.5f, 7});
    ext->MakePixelPerfect();
    EXPECT_EQ(obj->transform()->position(), (Vector3{10, -4, 7}));
}

}  // namespace
