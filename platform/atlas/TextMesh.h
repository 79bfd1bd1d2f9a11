#pragma once
// A text of the sprite-atlas toolkit: a string drawn with a font, with a main colour and the second colour of
// its vertical gradient; a change takes effect when committed.
#include <string>

#include "platform/base/Math.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/Serial.h"

namespace engine {

class TextMesh : public Behaviour {
public:
    std::string text;
    std::string font;
    Color color;
    Color color2;
    int maxChars = 0;  // room for this many characters; 0 sizes to the text
    // World units one character takes in the width estimate (the font's mean advance times the scale).
    float characterWidth = 1.f;
    // The estimated width of the mesh bounds of the current text, in world units, before it is committed.
    float EstimatedWidth() const { return characterWidth * static_cast<float>(CharacterCount()); }
    // Rebuilds the mesh from the current values.
    void Commit() { ++commits_; }
    void MakePixelPerfect() { ++pixelPerfectPasses_; }
    int Commits() const { return commits_; }
    int PixelPerfectPasses() const { return pixelPerfectPasses_; }

    // Template fields; "color" is [r, g, b] or [r, g, b, a].
    static void Describe(Schema<TextMesh>& s) {
        s.Field("text", &TextMesh::text).Field("font", &TextMesh::font).Field("color", &TextMesh::color);
    }

private:
    int CharacterCount() const {
        int n = 0;
        for (unsigned char c : text) n += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
        return n;
    }
    int commits_ = 0;
    int pixelPerfectPasses_ = 0;
};

}  // namespace engine
