#pragma once
// Draws what the cameras see into RGBA frames. Cameras draw in depth order (those with a target texture
// first); each clears its viewport as its clear flags say and draws the objects of the layers in its culling
// mask: atlas sprites, text meshes and the particles of enabled particle renderers back to front, then the widget
// toolkit's panels in render-queue, panel-depth and widget-depth order. An interface root without a camera of its own
// is drawn last by an implicit orthographic camera that shows its virtual pixels over the whole screen.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Camera.h"
#include "platform/render/Raster.h"

namespace engine {
class AtlasSprite;
class TextMesh;
class ParticleSystemRenderer;
class TrailRenderer;
namespace ui {
class UIWidget;
class UIPanel;
class UIRoot;
class UISprite;
class UITexture;
class UILabel;
}  // namespace ui
}  // namespace engine

namespace engine::render {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    // Draws every camera into `screen` (made the device screen's size; what no camera covers is black).
    void Render(RenderTexture& screen);
    // Draws one camera into its target texture at once, whether or not the camera is enabled (an offscreen
    // camera kept off between such draws); false, logged, without a created target.
    bool RenderCamera(const Camera& camera);
    // Things drawn in the last frame (for tests and benchmarks).
    int drawnItems() const { return drawn_; }
    // The object with an enabled box collider under a screen pixel (top-left origin) of the last frame,
    // the one drawn last when several are; null when none.
    GameObject* PickCollider(float x, float y) const;
    // The screen pixels (top-left origin) an object's widget covered in the last frame, empty when it
    // was not drawn.
    IntRect ScreenRectOf(const GameObject* go) const;

    // Where things land, for one camera.
    struct View;

private:
    struct Item;
    // Several views only for interface roots drawn by implicit cameras; the first decides the rest.
    void RenderViews(const View* views, std::size_t count, RenderTexture& target);
    void RenderCameraInto(const Camera& camera, RenderTexture& into, bool offscreen);
    void Collect(const View* views, std::size_t count);
    void DrawWidget(const View& view, RenderTexture& target, const ui::UIWidget& widget, IntRect clip);
    // As DrawWidget, through the clip texture of the nearest panel that clips by one.
    void DrawMaskedWidget(const View& view, RenderTexture& target, const ui::UIWidget& widget, IntRect clip);
    void DrawSprite(const View& view, RenderTexture& target, const ui::UISprite& sprite, IntRect clip);
    void DrawTextureWidget(const View& view, RenderTexture& target, const ui::UITexture& widget, IntRect clip);
    void DrawLabel(const View& view, RenderTexture& target, const ui::UILabel& label, IntRect clip);
    void DrawGeometry(const View& view, RenderTexture& target, const ui::UIWidget& widget, IntRect clip);
    void DrawAtlasSprite(const View& view, RenderTexture& target, const AtlasSprite& sprite);
    // A sprite that opted into masking: drawn, then put back to what was under it wherever no mask lets it through.
    void DrawMaskedAtlasSprite(const View& view, RenderTexture& target, const AtlasSprite& sprite);
    // maskPass_ for the masks of the view being drawn, made on first need.
    void BuildMaskPass(const View& view, const RenderTexture& target);
    void DrawTextMesh(const View& view, RenderTexture& target, const TextMesh& mesh);
    void DrawParticles(const View& view, RenderTexture& target, const ParticleSystemRenderer& particles);
    void DrawTrail(const View& view, RenderTexture& target, const TrailRenderer& trail);

    struct Drawn {
        const GameObject* object;
        IntRect rect;
    };
    std::vector<Drawn> drawnObjects_;  // screen widgets of the last frame, in drawing order
    std::vector<Item> items_;
    std::vector<View> implicitViews_;
    std::vector<Camera*> cameras_;
    std::vector<GameObject*> stack_;
    std::vector<AtlasSprite*> atlasSprites_;
    std::vector<AtlasSprite*> masks_;     // sprites of the view that are masks, not pictures
    std::vector<std::uint8_t> maskPass_;  // per target pixel: 1 where a mask lets masked sprites through
    bool maskPassReady_ = false;
    bool drawingMask_ = false;
    std::vector<TextMesh*> textMeshes_;
    std::vector<ParticleSystemRenderer*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ui::UIWidget*> panelWidgets_;
    int drawn_ = 0;
};

}  // namespace engine::render
