/*
 * Draws the selected object's outline once per selection and then animates how strongly it shows.
 * SetFocusObject leads to DrawSelectionOutline, which renders the target through the offscreen
 * camera into renTexInput_, runs the shader passes over the helper textures and writes the result
 * back into renTexInput_. Update afterwards changes a single material value for fade and pulse,
 * without redrawing. Awake has to run first, since it checks the settings and creates the
 * materials, textures and painter that drawing uses. isActive_ decides which way fadeInTimer_
 * runs, and the timer in turn gives the alpha.
 */
#include "scene/effects/SelectionOutlineRenderer.h"

#include <algorithm>
#include <cmath>

#include "core/startup/Platformer.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/LayerMask.h"
#include "platform/engine/scenes/Time.h"
#include "scene/effects/OutlineShaders.h"

QM_COMPONENT(SelectionOutlineRenderer, "SelectionOutlineRenderer");

namespace {
constexpr float kTwoPi = 6.28318530718f;
// A fade time of 0 or less is taken as this: the fade completes within the next frame.
constexpr float kInstantFade = 1e-4f;
}  // namespace

// ---- Life ----------------------------------------------------------------------------------------------------

void SelectionOutlineRenderer::ClampSettings() {
    // Repairs the settings in place and logs what was changed, so that later code can divide by
    // FadeInTimeS and shift by downsampleAmount without checks of its own.
    const std::string where = "SelectionOutlineRenderer on " + gameObject()->name() + ": ";
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with 0 and negative times.
    if (!(FadeInTimeS > 0)) {
        engine::Debug::LogError(where + "FadeInTimeS " + std::to_string(FadeInTimeS) +
                                " is not positive; fading at once");
        FadeInTimeS = kInstantFade;
    }
    if (outlineIterations < 0) {
        engine::Debug::LogError(where + "outlineIterations " + std::to_string(outlineIterations) +
                                " is negative; none");
        outlineIterations = 0;
    }
    // The value is a shift count: 2 divides the sides by 4, and the upper limit 16 divides them by
    // 65536.
    if (downsampleAmount < 0 || downsampleAmount > 16) {
        engine::Debug::LogError(where + "downsampleAmount " + std::to_string(downsampleAmount) + " out of 0..16");
        downsampleAmount = std::clamp(downsampleAmount, 0, 16);
    }
    if (!std::isfinite(outlineSize) || !std::isfinite(outlineStrength) || !std::isfinite(outlineUpscale) ||
        outlineUpscale <= 0 || !std::isfinite(PulseSpeed) || !std::isfinite(PulseAmplitude)) {
        // One message covers the group, but each value is tested again below, so a valid setting
        // survives a bad neighbour.
        engine::Debug::LogError(where + "a size, strength, upscale or pulse value is not a finite number; defaults");
        if (!std::isfinite(outlineSize)) outlineSize = 1.5f;
        if (!std::isfinite(outlineStrength)) outlineStrength = 1;
        if (!std::isfinite(outlineUpscale) || outlineUpscale <= 0) outlineUpscale = 1;
        if (!std::isfinite(PulseSpeed)) PulseSpeed = 1;
        if (!std::isfinite(PulseAmplitude)) PulseAmplitude = 0.5f;
    }
}

void SelectionOutlineRenderer::Awake() {
    Inst = this;
    // Must come before CreateRenderTextures, which shifts by downsampleAmount and scales by
    // outlineUpscale.
    ClampSettings();
    if (outlineLayer == 0) outlineLayer = engine::LayerMask::GetMask({"SelectionOutline"});
    painter_ = std::make_unique<engine::render::SceneRenderer>();
    outlineMaterialInst_ = std::make_shared<Material>(outlineMaterial);
    blurMaterialInst_ = std::make_shared<Material>(blurMaterial);
    CreateRenderTextures();
    renderMaterial_ = std::make_shared<Material>("Hidden/SelectionResult");
    // CreateRenderTextures binds the texture too, but on this first call renderMaterial_ did not
    // exist yet.
    renderMaterial_->SetTexture("_MainTex", renTexInput_);
    // A full timer means alpha 0, so the first selection fades in from nothing.
    fadeInTimer_ = FadeInTimeS;
    if (!objRenderer.Get(this))
        engine::Debug::LogWarning("SelectionOutlineRenderer on " + gameObject()->name() + ": no result quad");
}

void SelectionOutlineRenderer::OnDestroy() {
    if (engine::Application::isPlaying()) {
        renderMaterial_.reset();
        blurMaterialInst_.reset();
        outlineMaterialInst_.reset();
    }
    FreeRenderTextures();
    // A later instance may have put itself here in its own Awake; its entry must stay.
    if (Inst == this) Inst = nullptr;
}

// ---- Textures ------------------------------------------------------------------------------------------------

engine::Vector2 SelectionOutlineRenderer::ScreenDimension() const {
    auto* app = engine::Application::Current();
    // Without an application the size is 0 x 0, which TextureSizes raises to textures of 1x1.
    if (!app) return {};
    return {float(app->device().screenWidth), float(app->device().screenHeight)};
}

// Example: a 1920x1080 screen with retina scale 2 and upscale 1 gives 960x540; downsampleAmount 2
// divides by 4, so the small textures are 240x135. The lower limit on the retina scale keeps the
// division away from zero.
SelectionOutlineRenderer::Sizes SelectionOutlineRenderer::TextureSizes() const {
    const engine::Vector2 screen = ScreenDimension();
    const float retina = std::max(Platformer::CurRetinaScale(), 1e-3f);
    const int w = std::max(1, int(std::floor(outlineUpscale * screen.x / retina)));
    const int h = std::max(1, int(std::floor(outlineUpscale * screen.y / retina)));
    const int d = 1 << downsampleAmount;
    return {w, h, std::max(1, w / d), std::max(1, h / d)};
}

void SelectionOutlineRenderer::CreateRenderTextures() {
    const Sizes s = TextureSizes();
    const engine::Vector2 screen = ScreenDimension();
    const float retina = std::max(Platformer::CurRetinaScale(), 1e-3f);
    const int d = 1 << downsampleAmount;
    // Works from the raw sizes again, because TextureSizes has already raised its results to 1 and
    // would hide the case. A height of 10 with downsampleAmount 4 gives 10 / 16 = 0 and is
    // reported.
    if (int(outlineUpscale * screen.x / retina) / d < 1 || int(outlineUpscale * screen.y / retina) / d < 1)
        engine::Debug::LogWarning("SelectionOutlineRenderer on " + gameObject()->name() +
                                  ": the screen is too small for downsampleAmount " + std::to_string(downsampleAmount) +
                                  "; textures of at least 1x1");
    auto make = [](int w, int h) {
        auto t = std::make_shared<RenderTexture>();
        t->Create(w, h);
        return t;
    };
    renTexInput_ = make(s.width, s.height);
    renTexRecolor_ = make(s.width, s.height);
    renTexDownsample_ = make(s.smallWidth, s.smallHeight);
    renTexBlur_ = make(s.smallWidth, s.smallHeight);
    // The textures are new objects, so a material that still points at the previous input has to
    // be bound again.
    if (renderMaterial_) renderMaterial_->SetTexture("_MainTex", renTexInput_);
    engine::GameObject* quad = Quad();
    if (engine::Camera* cam = MainCamera(); cam && quad) {
        // The quad's distance from the camera along z; the screen corner is converted to world
        // units at that depth to size the quad.
        const float depth = quad->transform()->position().z - cam->transform()->position().z;
        const engine::Vector3 corner = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
        quad->transform()->SetLocalScale({2 * corner.x, 2 * corner.y, 1});
    }
    prevSize_ = screen;
}

void SelectionOutlineRenderer::FreeRenderTextures() {
    // The camera lets go of its target before the texture is released. The shared pointers
    // themselves stay set, so the accessors go on returning the released objects until
    // CreateRenderTextures replaces them.
    if (engine::Camera* cam = renderCamera.Get(this)) cam->SetTargetTexture(nullptr);
    for (auto* t : {&renTexInput_, &renTexRecolor_, &renTexDownsample_, &renTexBlur_})
        if (*t) (*t)->Release();
}

// ---- Selection -----------------------------------------------------------------------------------------------

engine::Camera* SelectionOutlineRenderer::MainCamera() const {
    if (engine::Camera* c = mainCamera.Get(this)) return c;
    return engine::Camera::main();
}

engine::GameObject* SelectionOutlineRenderer::Quad() const {
    engine::Renderer* r = objRenderer.Get(this);
    return r ? r->gameObject() : nullptr;
}

void SelectionOutlineRenderer::SetFocusObject(engine::Ref<engine::GameObject> focusedObject) {
    focusedObject_ = focusedObject;
    // Runs even for an empty selection: it records what was selected last and restarts the fade
    // timer when the selection changes. Selecting the same live object again redraws it but lets
    // the fade go on from where it is.
    DrawSelectionOutline();
    engine::GameObject* target = focusedObject_.Get();
    if (!target) {
        // Nothing to show, and no z to read.
        Hide();
        return;
    }
    engine::GameObject* quad = Quad();
    if (quad) {
        quad->SetActive(true);
        const engine::Vector3 p = quad->transform()->position();
        // Puts the quad half a unit below the target in z: a target at z = 3 gives a quad at 2.5.
        // Its x and y stay as they were.
        quad->transform()->SetPosition({p.x, p.y, target->transform()->position().z - 0.5f});
    }
    if (renderMaterial_) renderMaterial_->SetTexture("_MainTex", renTexInput_);
    isActive_ = true;
}

// Brings back the last drawn result without drawing again; Update then continues the fade from the
// present timer value.
void SelectionOutlineRenderer::Show() {
    if (engine::GameObject* quad = Quad()) quad->SetActive(true);
    isActive_ = true;
}

void SelectionOutlineRenderer::Hide() {
    if (engine::GameObject* quad = Quad()) quad->SetActive(false);
    // With isActive_ off, Update runs the timer back up although the quad is already gone, so a
    // Show soon afterwards resumes at a partial alpha.
    isActive_ = false;
}

// The timer counts down while fading in: with FadeInTimeS = 2 and 0.5 left, the alpha is 0.75.
// Relies on FadeInTimeS being above 0, which ClampSettings sees to.
float SelectionOutlineRenderer::FadeAlpha() const { return (FadeInTimeS - fadeInTimer_) / FadeInTimeS; }

engine::Color SelectionOutlineRenderer::OutlineColorWithFade() const {
    engine::Color c = outlineColor;
    c.a *= FadeAlpha();
    return c;
}

engine::Color SelectionOutlineRenderer::FillColorWithFade() const {
    engine::Color c = fillColor;
    c.a *= FadeAlpha();
    return c;
}

void SelectionOutlineRenderer::SetLayerRecursively(engine::Transform* node, int layer, bool detectedExclusive) const {
    if (!node) return;
    engine::GameObject* go = node->gameObject();
    const int exclusive = engine::LayerMask::NameToLayer(ExclusiveOutlineLayer);
    // The test for exclusive >= 0 handles a layer name that is not known, so that no node is kept
    // by a failed lookup.
    const bool keep = go->CompareTag("unselect") || (detectedExclusive && exclusive >= 0 && go->layer() == exclusive);
    if (!keep) go->SetLayer(layer);
    for (const auto& child : go->children()) SetLayerRecursively(child->transform(), layer, detectedExclusive);
}

// ---- Drawing -------------------------------------------------------------------------------------------------

void SelectionOutlineRenderer::DrawSelectionOutline() {
    engine::GameObject* target = focusedObject_.Get();
    // A destroyed last object compares as none, like an empty selection.
    if (target != lastFocusedObj_.Get() || !focusedSet_) fadeInTimer_ = FadeInTimeS;
    lastFocusedObj_ = focusedObject_;
    focusedSet_ = target != nullptr;
    if (!target) return;

    // The size the textures were made for, not the raw screen: a retina scale would otherwise differ every time.
    const engine::Vector2 screen = ScreenDimension();
    const Sizes want = TextureSizes();
    // The null test stands before the size tests that read through the pointer. The four textures
    // are made together, so it answers for renTexInput_ as well.
    if (!(screen == prevSize_) || !renTexDownsample_ || renTexDownsample_->width() != want.smallWidth ||
        renTexDownsample_->height() != want.smallHeight || renTexInput_->width() != want.width) {
        FreeRenderTextures();
        CreateRenderTextures();
    }
    prevSize_ = screen;

    engine::Camera* cam = renderCamera.Get(this);
    engine::Camera* main = MainCamera();
    // Leaves before the camera's object is switched off below, so each path that switches it off
    // also switches it on again.
    if (!cam || !main) {
        engine::Debug::LogError("SelectionOutlineRenderer on " + gameObject()->name() +
                                ": no offscreen or main camera; nothing drawn");
        return;
    }
    cam->gameObject()->SetActive(false);
    // Set on every draw, since FreeRenderTextures clears the target whenever the textures are made
    // anew.
    cam->SetTargetTexture(renTexInput_);
    cam->transform()->SetPosition(main->transform()->position());
    // Turned about z only: the world turn is the sum of the chain's.
    float turn = 0;
    for (const engine::Transform* t = main->transform(); t; t = t->parent()) turn += t->localEulerAngles().z;
    // Taking off the turn of the camera's own parents leaves its local angle: a main camera at 30
    // under a parent at 10 sums to 40, and an offscreen parent at 15 leaves 25.
    for (const engine::Transform* t = cam->transform()->parent(); t; t = t->parent()) turn -= t->localEulerAngles().z;
    cam->transform()->SetLocalEulerAngles({0, 0, turn});
    cam->SetOrthographicSize(main->orthographicSize());

    const int before = target->layer();
    const int outline = engine::LayerMask::NameToLayer("SelectionOutline");
    // The target is on the outline layer just for the one RenderCamera call, which is how the
    // culling mask picks it out of the scene. outlineLayer is a mask while this is a layer index;
    // the mask has to include that layer or the target is not drawn.
    SetLayerRecursively(target->transform(), outline, true);
    cam->SetCullingMask(outlineLayer);
    painter_->RenderCamera(*cam);
    SetLayerRecursively(target->transform(), before, true);

    using engine::render::Graphics;
    Material& om = *outlineMaterialInst_;
    Material& bm = *blurMaterialInst_;
    const float scale = float(1 << downsampleAmount);
    // The colours go in without the fade. The picture is not redrawn while fading, so Update
    // applies the fade through renderMaterial_ instead.
    om.SetColor("_OutlineCol", outlineColor);
    om.SetColor("_FillCol", fillColor);
    om.SetFloat("_GradientStrengthModifier", outlineStrength);
    om.SetFloat("_DepthFade", 0);
    bm.SetVector("_Parameter", {outlineSize * scale, -outlineSize * scale, 0, 0});
    renTexRecolor_->DiscardContents();
    // From here on renTexRecolor_ holds the sharp, full-size silhouette; Composite needs it
    // unchanged to tell inside from outside.
    Graphics::Blit(*renTexInput_, *renTexRecolor_, om, 0);
    renTexDownsample_->DiscardContents();
    Graphics::Blit(*renTexRecolor_, *renTexDownsample_, bm, 0);
    // Each round blurs along x into renTexBlur_ and along y back into renTexDownsample_, since a
    // blur reads neighbours and cannot write its own source. The result thus ends in
    // renTexDownsample_ for any count; with 0 rounds Composite gets the plain downsampled
    // silhouette.
    for (int i = 0; i < outlineIterations; ++i) {
        const float v = outlineSize / scale;
        // The offsets widen by one texel per round: outlineSize 1.5 at scale 4 gives 0.375 in the
        // first round and 1.375 in the second.
        bm.SetVector("_Parameter", {v + float(i), -v - float(i), 0, 0});
        renTexBlur_->DiscardContents();
        Graphics::Blit(*renTexDownsample_, *renTexBlur_, bm, 1);
        renTexDownsample_->DiscardContents();
        Graphics::Blit(*renTexBlur_, *renTexDownsample_, bm, 2);
    }
    om.SetFloat("_Solid", solidOutline ? 1.f : 0.f);
    om.SetTexture("_BlurTex", renTexDownsample_);
    om.SetTexture("_UnblurTex", renTexRecolor_);
    // Replaces the camera's picture with the finished outline, so the texture that the quad's
    // material is bound to holds the result. Both silhouettes must be set first, as Composite
    // draws nothing without them.
    Graphics::Blit(*renTexInput_, *renTexInput_, om, 1);
    cam->gameObject()->SetActive(true);
}

// ---- Fade and pulse ------------------------------------------------------------------------------------------

void SelectionOutlineRenderer::Update() {
    const float dt = engine::Time::deltaTime();
    // The clamp ends at exactly 0 and, in the other direction, at exactly FadeInTimeS. The
    // equality tests below depend on this.
    if (isActive_ && fadeInTimer_ > 0) fadeInTimer_ = std::clamp(fadeInTimer_ - dt, 0.f, FadeInTimeS);
    if (!isActive_ && fadeInTimer_ < FadeInTimeS) {
        fadeInTimer_ = std::clamp(fadeInTimer_ + dt, 0.f, FadeInTimeS);
        if (FadeAlpha() == 0)
            if (engine::GameObject* quad = Quad()) quad->SetActive(false);
    }
    // The phase is in radians and moves on once the fade-in is complete. At PulseSpeed 1 a quarter
    // second adds a quarter turn, where the sine is 1 and an amplitude of 0.5 gives 1.5 times the
    // strength. It is not reset by a new selection, so a fade holds the last phase.
    if (isActive_ && fadeInTimer_ == 0) pulseTimer_ += dt * PulseSpeed * kTwoPi;
    engine::GameObject* quad = Quad();
    if (quad && quad->activeSelf() && renderMaterial_)
        renderMaterial_->SetFloat("_GradientStrengthModifier",
                                  (1 + PulseAmplitude * std::sin(pulseTimer_)) * outlineStrength * FadeAlpha());
}

// Lists settings and references under their member names; timers, textures and selection state are
// set at run time and are not part of it.
void SelectionOutlineRenderer::Describe(engine::Schema<SelectionOutlineRenderer>& s) {
    s.Field("solidOutline", &SelectionOutlineRenderer::solidOutline)
        .Field("outlineStrength", &SelectionOutlineRenderer::outlineStrength)
        .Field("outlineLayer", &SelectionOutlineRenderer::outlineLayer)
        .Field("outlineColor", &SelectionOutlineRenderer::outlineColor)
        .Field("fillColor", &SelectionOutlineRenderer::fillColor)
        .Field("downsampleAmount", &SelectionOutlineRenderer::downsampleAmount)
        .Field("outlineSize", &SelectionOutlineRenderer::outlineSize)
        .Field("outlineIterations", &SelectionOutlineRenderer::outlineIterations)
        .Field("outlineUpscale", &SelectionOutlineRenderer::outlineUpscale)
        .Field("FadeInTimeS", &SelectionOutlineRenderer::FadeInTimeS)
        .Field("PulseSpeed", &SelectionOutlineRenderer::PulseSpeed)
        .Field("PulseAmplitude", &SelectionOutlineRenderer::PulseAmplitude)
        .Field("mainCamera", &SelectionOutlineRenderer::mainCamera)
        .Field("renderCamera", &SelectionOutlineRenderer::renderCamera)
        .Field("objRenderer", &SelectionOutlineRenderer::objRenderer)
        .Field("blurMaterial", &SelectionOutlineRenderer::blurMaterial)
        .Field("outlineMaterial", &SelectionOutlineRenderer::outlineMaterial)
        .Field("ExclusiveOutlineLayer", &SelectionOutlineRenderer::ExclusiveOutlineLayer)
        .Field("UpdateTextureEveryFrame", &SelectionOutlineRenderer::UpdateTextureEveryFrame);
}
