#pragma once
// A drop shadow and an outline for the engine's plain text mesh, made of copies of it, with text, size,
// font, colour and alpha kept in step. Templates carry the copies (CreateShadow and CreateOutline prepare
// them); at run time only changes are passed on.
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/PlainTextMesh.h"
#include "platform/serial/MathTypes.h"

class TextMeshExt : public engine::Behaviour {
public:
    engine::Ref<engine::PlainTextMesh> TextShadow;
    std::vector<engine::Ref<engine::PlainTextMesh>> TextOutline;
    engine::Color textColor{0, 0, 0, 0};
    engine::Color shadowColor{0, 0, 0, 0};
    engine::Color outlineColor{0, 0, 0, 0};
    float outlineSize = 1;   // local units
    int outlineQuality = 4;  // outline copies
    engine::Ref<engine::PlainTextMesh> TextBase;
    float alpha = 1;

    engine::PlainTextMesh* TextMesh() const { return TextBase.Get(); }
    std::string text();
    void SetText(const std::string& value);
    int Size();
    void SetSize(int value);
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    engine::Color Color() const { return textColor; }
    void SetColor(engine::Color value);

    // World x and y to whole units (halves to even); z stays.
    void MakePixelPerfect();
    void CreateShadow();
    void CreateOutline();
    void DestroyShadow();
    void DestroyOutline();

    static void Describe(engine::Schema<TextMeshExt>& s);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::PlainTextMesh* Base();
    // Every copy's mesh: the shadow first, then the outline.
    std::vector<engine::PlainTextMesh*> Copies() const;
    // With `multiplied` each alpha is times `alpha`; else the colours show their own alphas.
    void ApplyColors(bool multiplied);
    engine::GameObject* Copy(engine::GameObject* from, const char* name);
};
