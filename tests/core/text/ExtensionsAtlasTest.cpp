/*
 * Checks the Extensions helpers on atlas sprites and text meshes attached to real game objects.
 * One test covers alpha and colour changes, the other which components a pixel-perfect pass
 * reaches.
 */
#include <gtest/gtest.h>

#include "core/text/Extensions.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"
#include "support/TestSupport.h"

using namespace engine;
using AtlasExtensions = qmtest::AppTest;

TEST_F(AtlasExtensions, AlphaChangesKeepTheColour) {
    auto* go = GameObject::Create("S");
    auto* sprite = go->AddComponent<AtlasSprite>();
    sprite->SetColor({1, 0, 0, 0.2f});
    Extensions::White(go);
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 1));  // still red
    Extensions::SetSpriteAlpha(go, 0.5f);
    EXPECT_FLOAT_EQ(Extensions::GetSpriteAlpha(go), 0.5f);
    // Unlike the two calls before it, this one replaces the colour as well: red becomes white with
    // alpha 0.
    EXPECT_EQ(Extensions::TransparentSprite(go)->color(), Color(1, 1, 1, 0));

    auto* textObj = GameObject::Create("T");
    auto* text = textObj->AddComponent<TextMesh>();
    text->color = {0, 1, 0, 1};
    text->color2 = {0, 0, 1, 1};
    Extensions::ZeroAlpha(textObj);
    EXPECT_EQ(text->color, Color(0, 1, 0, 0));
    EXPECT_EQ(text->color2, Color(0, 0, 1, 0));
    // Two colours changed, yet the mesh is committed once.
    EXPECT_EQ(text->Commits(), 1);
}

TEST_F(AtlasExtensions, PixelPerfectPrefersTheSpriteAndVisitsEveryChild) {
    auto* root = GameObject::Create("R");
    auto* sprite = root->AddComponent<AtlasSprite>();
    auto* text = root->AddComponent<TextMesh>();
    auto* childText = GameObject::Create("C", root->transform())->AddComponent<TextMesh>();
    Extensions::MakePixelPerfect(root);
    Extensions::MakePixelPerfect(nullptr);
    EXPECT_EQ(sprite->PixelPerfectPasses(), 1);
    // The sprite on the same object takes the pass, so the text beside it gets none, while the
    // child's text is still visited.
    EXPECT_EQ(text->PixelPerfectPasses(), 0);
    EXPECT_EQ(childText->PixelPerfectPasses(), 1);
}
