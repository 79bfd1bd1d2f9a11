/*
 * Drives a base text mesh plus optional shadow and outline meshes as one label. Text and size
 * changes go to every copy and then to the base, while reads come from the base alone. Colours
 * live in this component's fields, and each change rewrites the colours of all the meshes from
 * them. Empty references are skipped, so a label may lack a shadow, an outline or single outline
 * copies.
 */
#include "TextMeshExt.h"

#include <cmath>
#include <numbers>

#include "platform/engine/objects/ComponentRegistry.h"

namespace {
engine::Color Times(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
}  // namespace

void TextMeshExt::Awake() {
    // From here on `alpha` starts at the text colour's own alpha, but the colours are first shown
    // unmultiplied; the factor takes effect with the first SetAlpha or SetColor.
    alpha = textColor.a;
    TextBase = engine::Ref<engine::PlainTextMesh>(GetComponent<engine::PlainTextMesh>());
    ApplyColors(false);
}

void TextMeshExt::Start() {
    if (auto* base = Base())
        for (auto& copy : TextOutline)
            if (auto* mesh = copy.Get()) mesh->font = base->font;
}

engine::PlainTextMesh* TextMeshExt::Base() {
    // Looked up again whenever the reference is empty, so text and size calls work even before
    // Awake has run.
    if (!TextBase) TextBase = engine::Ref<engine::PlainTextMesh>(GetComponent<engine::PlainTextMesh>());
    return TextBase.Get();
}

std::vector<engine::PlainTextMesh*> TextMeshExt::Copies() const {
    std::vector<engine::PlainTextMesh*> out;
    if (auto* s = TextShadow.Get()) out.push_back(s);
    for (const auto& o : TextOutline)
        if (auto* m = o.Get()) out.push_back(m);
    return out;
}

std::string TextMeshExt::text() {
    auto* base = Base();
    return base ? base->text : std::string();
}

void TextMeshExt::SetText(const std::string& value) {
    for (auto* m : Copies()) m->text = value;
    if (auto* base = Base()) base->text = value;
}

int TextMeshExt::Size() {
    auto* base = Base();
    return base ? base->fontSize : 0;
}

void TextMeshExt::SetSize(int value) {
    for (auto* m : Copies()) m->fontSize = value;
    if (auto* base = Base()) base->fontSize = value;
}

void TextMeshExt::SetAlpha(float value) {
    alpha = value;
    ApplyColors(true);
}

void TextMeshExt::SetColor(engine::Color value) {
    textColor = value;
    ApplyColors(true);
}

void TextMeshExt::ApplyColors(bool multiplied) {
    // The factor multiplies each colour's own alpha: a shadow alpha of 0.5 at `alpha` 0.4 shows as
    // 0.2, and the stored colours stay unchanged.
    const float f = multiplied ? alpha : 1.f;
    if (auto* base = TextBase.Get()) base->color = Times(textColor, f);
    if (auto* s = TextShadow.Get()) s->color = Times(shadowColor, f);
    for (auto& o : TextOutline)
        if (auto* m = o.Get()) m->color = Times(outlineColor, f);
}

void TextMeshExt::MakePixelPerfect() {
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({std::nearbyint(p.x), std::nearbyint(p.y), p.z});
}

engine::GameObject* TextMeshExt::Copy(engine::GameObject* from, const char* name) {
    engine::GameObject* copy = engine::GameObject::Instantiate(from, transform());
    if (!copy) return nullptr;
    if (name) copy->SetName(name);
    // The clone brings this component along; it is removed at once so that the copy is a bare mesh
    // driven only from here.
    if (auto* ext = copy->GetComponent<TextMeshExt>()) engine::GameObject::DestroyImmediate(ext);
    if (!copy->GetComponent<engine::PlainTextMesh>()) copy->AddComponent<engine::PlainTextMesh>();
    return copy;
}

void TextMeshExt::CreateShadow() {
    engine::GameObject* copy = Copy(gameObject(), nullptr);
    if (!copy) return;
    copy->transform()->SetLocalPosition({1, 1, 1});
    TextShadow = engine::Ref<engine::PlainTextMesh>(copy->GetComponent<engine::PlainTextMesh>());
    ApplyColors(false);
}

void TextMeshExt::CreateOutline() {
    for (auto& o : TextOutline)
        if (auto* m = o.Get()) engine::GameObject::DestroyImmediate(m->gameObject());
    // A negative quality gives an empty list. Slots start out null, so a failed copy leaves the
    // rest as gaps that Copies skips.
    TextOutline.assign(static_cast<std::size_t>(std::max(outlineQuality, 0)), nullptr);
    engine::GameObject* from = gameObject();
    for (int k = 0; k < outlineQuality; ++k) {
        engine::GameObject* copy = Copy(from, "Outline");
        if (!copy) break;
        // Spreads the copies evenly on a circle: quality 4 gives 0, 90, 180 and 270 degrees, so
        // offsets right, up, left and down by `outlineSize`.
        const float a = static_cast<float>(k) * 2.f * std::numbers::pi_v<float> / static_cast<float>(outlineQuality);
        copy->transform()->SetLocalPosition({std::cos(a) * outlineSize, std::sin(a) * outlineSize, 1});
        TextOutline[static_cast<std::size_t>(k)] =
            engine::Ref<engine::PlainTextMesh>(copy->GetComponent<engine::PlainTextMesh>());
        // The next copy is made from this one, because this object's children by now include the
        // earlier copies.
        from = copy;
    }
    ApplyColors(false);
}

void TextMeshExt::DestroyShadow() {
    if (auto* s = TextShadow.Get()) engine::GameObject::Destroy(s->gameObject());
    TextShadow = nullptr;
}

void TextMeshExt::DestroyOutline() {
    for (auto& o : TextOutline)
        if (auto* m = o.Get()) engine::GameObject::Destroy(m->gameObject());
    TextOutline.clear();
}

QM_COMPONENT(TextMeshExt, "TextMeshExt");

void TextMeshExt::Describe(engine::Schema<TextMeshExt>& s) {
    s.Field("textColor", &TextMeshExt::textColor).Field("shadowColor", &TextMeshExt::shadowColor);
    s.Field("outlineColor", &TextMeshExt::outlineColor).Field("outlineSize", &TextMeshExt::outlineSize);
    s.Field("outlineQuality", &TextMeshExt::outlineQuality);
}
