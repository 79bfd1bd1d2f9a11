#pragma once
// The toolkit's text metric over the renderer's fonts: labels are measured and wrapped with the advances
// and kerning HarfBuzz gives, the same ones their glyphs are drawn at.
namespace engine::render {

// Puts the shaped metric in place of the toolkit's stand-in; calling it again changes nothing. The host calls
// it before the first scene, the renderer when it is made.
void UseShapedText();

}  // namespace engine::render
