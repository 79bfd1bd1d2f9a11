#pragma once
// Highlights one selected scene object: an offscreen camera draws the object alone into a texture, the
// outline and blur shaders turn its silhouette into a fill and a blurred outline band, and a screen quad
// shows the result, fading in, pulsing and fading out. The textures are drawn only when an object is
// selected; the fade and the pulse run every frame.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/render/Material.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/UIFields.h"

class SelectionOutlineRenderer : public SceneBehaviourEx {
public:
    using RenderTexture = engine::render::RenderTexture;
    using Material = engine::render::Material;

    static inline SelectionOutlineRenderer* Inst = nullptr;

    bool solidOutline = false;
    float outlineStrength = 1;
    int outlineLayer = 0;  // culling mask of the offscreen camera; 0: the layer "SelectionOutline"
    engine::Color outlineColor = engine::Color::White();
    engine::Color fillColor = engine::Color::Clear();
    int downsampleAmount = 2;  // blur textures are 2^n smaller
    float outlineSize = 1.5f;
    int outlineIterations = 2;
    float outlineUpscale = 1;
    float FadeInTimeS = 1;  // seconds
    float PulseSpeed = 1;   // cycles per second
    float PulseAmplitude = 0.5f;
    engine::ui::ObjectRef<engine::Camera> mainCamera;  // the main camera when unset
    engine::ui::ObjectRef<engine::Camera> renderCamera;
    engine::ui::ObjectRef<engine::Renderer> objRenderer;      // the full-screen quad
    std::string blurMaterial = "Hidden/SelectionBlur";        // shader of the blur material
    std::string outlineMaterial = "Hidden/SelectionOutline";  // shader of the outline material
    std::string ExclusiveOutlineLayer = "Ignore Raycast";
    bool UpdateTextureEveryFrame = false;

    static void Describe(engine::Schema<SelectionOutlineRenderer>& s);

    // Draws the object's outline and shows it fading in; no object, or a destroyed one, shows nothing.
    void SetFocusObject(engine::Ref<engine::GameObject> focusedObject);
    void Show();
    // At once, keeping the fade timer.
    void Hide();
    // Fades out; the quad goes off when the fade ends.
    void HideWithAnimation() { isActive_ = false; }
    void SetActive(bool isActive) { isActive_ = isActive; }
    bool IsActive() const { return isActive_; }

    engine::Color OutlineColorWithFade() const;
    engine::Color FillColorWithFade() const;
    // 0 hidden .. 1 fully shown.
    float FadeAlpha() const;
    float PulseTimer() const { return pulseTimer_; }
    float FadeInTimer() const { return fadeInTimer_; }
    const std::shared_ptr<RenderTexture>& ResultTexture() const { return renTexInput_; }
    const std::shared_ptr<RenderTexture>& BlurTexture() const { return renTexBlur_; }
    const std::shared_ptr<RenderTexture>& DownsampleTexture() const { return renTexDownsample_; }
    const Material* RenderMaterial() const { return renderMaterial_.get(); }
    engine::Vector2 ScreenDimension() const;
    static void Swap(std::shared_ptr<RenderTexture>& a, std::shared_ptr<RenderTexture>& b) { a.swap(b); }

    void CreateRenderTextures();
    void FreeRenderTextures();
    // Moves the node and its descendants to `layer`, except nodes tagged "unselect" and, with
    // `detectedExclusive`, nodes on ExclusiveOutlineLayer; children are visited either way.
    void SetLayerRecursively(engine::Transform* node, int layer, bool detectedExclusive) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Sizes {
        int width, height, smallWidth, smallHeight;
    };
    // The texture sizes the current screen asks for, each side at least 1.
    Sizes TextureSizes() const;
    void DrawSelectionOutline();
    engine::Camera* MainCamera() const;
    engine::GameObject* Quad() const;
    void ClampSettings();

    std::shared_ptr<RenderTexture> renTexInput_, renTexRecolor_, renTexDownsample_, renTexBlur_;
    std::shared_ptr<Material> renderMaterial_, blurMaterialInst_, outlineMaterialInst_;
    std::unique_ptr<engine::render::SceneRenderer> painter_;
    engine::Vector2 prevSize_;
    float fadeInTimer_ = 1;
    float pulseTimer_ = 0;
    engine::Ref<engine::GameObject> focusedObject_, lastFocusedObj_;
    bool focusedSet_ = false;  // lastFocusedObj_ holds an object (a destroyed one compares as none)
    bool isActive_ = false;
};
