#pragma once
// A plain text mesh of the engine: a string drawn with a dynamic font at a font size, scaled by its character size, in
// a colour and through its renderer's material.
#include <memory>
#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Material.h"
#include "platform/base/Math.h"
#include "platform/serial/Serial.h"

namespace engine {

enum class TextFontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class PlainTextMesh : public Behaviour {
public:
    std::string text;
    std::string font;  // resource path of the font, empty for the default
    TextFontStyle fontStyle = TextFontStyle::Normal;
    int fontSize = 0;         // points; 0 takes the font's own size
    float characterSize = 1;  // world units per font unit
    Color color = Color::White();
    std::shared_ptr<Material> material;

    static void Describe(Schema<PlainTextMesh>& s) {
        s.Field("text", &PlainTextMesh::text).Field("font", &PlainTextMesh::font);
        s.Field("fontStyle", &PlainTextMesh::fontStyle).Field("fontSize", &PlainTextMesh::fontSize);
        s.Field("characterSize", &PlainTextMesh::characterSize).Field("color", &PlainTextMesh::color);
    }
};

}  // namespace engine
