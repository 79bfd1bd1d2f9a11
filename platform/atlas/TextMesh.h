#pragma once
// A text of the sprite-atlas toolkit: a string drawn with a font, with a main colour and the second colour of
// its vertical gradient; a change takes effect when committed.
#include <string>

#include "platform/base/Math.h"
#include "platform/engine/Behaviour.h"

namespace engine {

class TextMesh : public Behaviour {
public:
    std::string text;
    std::string font;
    Color color;
    Color color2;
    int maxChars = 0;  // room for this many characters; 0 sizes to the text
    // Rebuilds the mesh from the current values.
    void Commit() { ++commits_; }
    void MakePixelPerfect() { ++pixelPerfectPasses_; }
    int Commits() const { return commits_; }
    int PixelPerfectPasses() const { return pixelPerfectPasses_; }

private:
    int commits_ = 0;
    int pixelPerfectPasses_ = 0;
};

}  // namespace engine
