#pragma once
// The clip texture of a panel that clips by TextureMask: its widgets are drawn only as far as the texture's
// alpha reaches, stretched over the panel's rectangle. Kept beside the panels (a panel without one clips to
// its rectangle only); the renderer reads it.
#include <memory>

#include "platform/engine/objects/AlphaTexture.h"

namespace engine::ui {

class UIPanel;

class PanelClipTexture {
public:
    // Null removes the panel's texture.
    static void Set(UIPanel* panel, std::shared_ptr<const AlphaTexture> texture);
    // Null for a panel without one, or one that is gone.
    static std::shared_ptr<const AlphaTexture> Get(const UIPanel* panel);
};

}  // namespace engine::ui
