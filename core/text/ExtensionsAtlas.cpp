// Extensions: colour and alpha of atlas sprites and text meshes, and pixel-perfect passes.
#include "core/text/Extensions.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"

using engine::AtlasSprite;
using engine::Color;
using engine::GameObject;
using engine::TextMesh;

namespace {
// The lookup result is used unchecked, so obj must be non-null and carry an AtlasSprite; the four
// colour presets below share that precondition.
AtlasSprite* Paint(GameObject* obj, Color c) {
    auto* s = obj->GetComponent<AtlasSprite>();
    s->SetColor(c);
    return s;
}
TextMesh* PaintText(GameObject* obj, Color c) {
    auto* t = obj->GetComponent<TextMesh>();
    // Unlike the sprite's SetColor, the text colour is a plain field, so the write is followed by
    // Commit, as in SetAlpha for texts.
    t->color = c;
    t->Commit();
    return t;
}
}  // namespace

AtlasSprite* Extensions::Sprite(const GameObject* obj) { return obj ? obj->GetComponent<AtlasSprite>() : nullptr; }
TextMesh* Extensions::Text(const GameObject* obj) { return obj ? obj->GetComponent<TextMesh>() : nullptr; }
AtlasSprite* Extensions::WhiteSprite(GameObject* obj) { return Paint(obj, {1, 1, 1, 1}); }
AtlasSprite* Extensions::BlackSprite(GameObject* obj) { return Paint(obj, {0, 0, 0, 1}); }
AtlasSprite* Extensions::ClearSprite(GameObject* obj) { return Paint(obj, {0, 0, 0, 0}); }
// Alpha is 0 as in ClearSprite, but the stored colour is white: a later SetSpriteAlpha to 1 gives
// white here and black after ClearSprite.
AtlasSprite* Extensions::TransparentSprite(GameObject* obj) { return Paint(obj, {1, 1, 1, 0}); }
void Extensions::SetSpriteAlpha(GameObject* obj, float alpha) { SetAlpha(obj->GetComponent<AtlasSprite>(), alpha); }
void Extensions::SetAlpha(AtlasSprite* sprite, float alpha) { sprite->SetColor(A(sprite->color(), alpha)); }
float Extensions::GetSpriteAlpha(GameObject* obj) { return obj->GetComponent<AtlasSprite>()->color().a; }

void Extensions::SetAlpha(TextMesh* text, float alpha) {
    // Both colours take the same alpha and keep their own red, green and blue; one Commit after
    // the two writes covers both.
    text->color = A(text->color, alpha);
    text->color2 = A(text->color2, alpha);
    text->Commit();
}

void Extensions::SetAlpha(AtlasSprite* root, float alpha, bool includeChildren) {
    if (!includeChildren) {
        SetAlpha(root, alpha);
        return;
    }
    // Each sprite found gets the same absolute alpha; it is not multiplied by the alpha it had.
    for (auto* s : root->gameObject()->GetComponentsInChildren<AtlasSprite>()) SetAlpha(s, alpha);
}

TextMesh* Extensions::WhiteText(GameObject* obj) { return PaintText(obj, {1, 1, 1, 1}); }
TextMesh* Extensions::TransparentText(GameObject* obj) { return PaintText(obj, {1, 1, 1, 0}); }

GameObject* Extensions::OneAlpha(GameObject* obj) {
    // A sprite takes precedence: an object with both components changes only its sprite, and one
    // with neither is returned unchanged.
    if (auto* s = obj->GetComponent<AtlasSprite>()) SetAlpha(s, 1);
    else if (auto* t = obj->GetComponent<TextMesh>()) OneAlpha(t);
    return obj;
}

GameObject* Extensions::ZeroAlpha(GameObject* obj) {
    if (auto* s = obj->GetComponent<AtlasSprite>()) SetAlpha(s, 0);
    else if (auto* t = obj->GetComponent<TextMesh>()) ZeroAlpha(t);
    return obj;
}

TextMesh* Extensions::OneAlpha(TextMesh* text) {
    SetAlpha(text, 1);
    return text;
}

TextMesh* Extensions::ZeroAlpha(TextMesh* text) {
    SetAlpha(text, 0);
    return text;
}

void Extensions::MakePixelPerfect(GameObject* obj) {
    if (!obj) return;
    if (auto* s = obj->GetComponent<AtlasSprite>()) s->MakePixelPerfect();
    else if (auto* t = obj->GetComponent<TextMesh>()) t->MakePixelPerfect();
    // Children are visited even when this object has neither component, so a plain grouping object
    // does not stop the pass.
    for (auto& child : obj->children()) MakePixelPerfect(child.get());
}
