#pragma once
// The shaders of the selection outline, as material passes of the software renderer.
//
// "Hidden/SelectionOutline": pass 0 recolours a picture into its silhouette (white, the picture's alpha);
// pass 1 composites "_FillCol" over the silhouette in "_UnblurTex" and "_OutlineCol" over the blurred
// silhouette in "_BlurTex" around it (solid when "_Solid" is 1, else a gradient scaled by
// "_GradientStrengthModifier"); it reads only those textures, so it may write its own source.
// "Hidden/SelectionBlur": pass 0 downsamples (box average); passes 1 and 2 blur along x and along y with taps
// between the offsets "_Parameter".y and "_Parameter".x, in texels of the source.
#include <string>

namespace OutlineShaders {
inline const std::string kOutline = "Hidden/SelectionOutline";
inline const std::string kBlur = "Hidden/SelectionBlur";
// Registers both shaders (again); done once when the library loads.
void Register();
}  // namespace OutlineShaders
