/*
 * Renders cameras into an off-screen picture and writes it as a PNG. MakeScreenshot only arms the
 * maker and switches its object on; LateUpdate does the work on a later frame, switches the object
 * off and raises OnMakeScreenshot. With overlay set, Render reads the file at Path() as its base
 * and writes the result back to the same path, so the scene's photo has to be written before the
 * overlay's.
 */
#include "ScreenshotMaker.h"

#include <vector>

#include "core/startup/Platformer.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Time.h"
#include "platform/image/Png.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "scene/SceneLayer.h"

QM_COMPONENT(ScreenshotMaker, "ScreenshotMaker");

ScreenshotMaker::ScreenshotMaker() = default;
ScreenshotMaker::~ScreenshotMaker() = default;

// An unset switch counts as off.
bool ScreenshotMaker::IsEnabled() { return developerSwitch && developerSwitch(); }

std::string ScreenshotMaker::Path() { return engine::Paths::PersistentDataPath() + "/" + FileName; }

// A textureSize of zero or less means the device's screen size, decided for each side on its own.
// Otherwise the size is scaled, so 512 at a retina scale of 2 gives 1024 pixels. Without a running
// application the answer is 0.
int ScreenshotMaker::width() const {
    if (textureSize.x <= 0) {
        auto* app = engine::Application::Current();
        return app ? app->device().screenWidth : 0;
    }
    return static_cast<int>(textureSize.x * Platformer::CurRetinaScale());
}

int ScreenshotMaker::height() const {
    if (textureSize.y <= 0) {
        auto* app = engine::Application::Current();
        return app ? app->device().screenHeight : 0;
    }
    return static_cast<int>(textureSize.y * Platformer::CurRetinaScale());
}

void ScreenshotMaker::MakeScreenshot() {
    if (!initialized_) {
        // Set before the call, so that a MakeScreenshot made from within Init does not run Init
        // again.
        initialized_ = true;
        Init();
    }
    armedFrame_ = engine::Time::frameCount();
    gameObject()->SetActive(true);
}

void ScreenshotMaker::LateUpdate() {
    // Armed in frame 100, the photo is taken in frame 101 at the earliest, which gives the freshly
    // activated objects a frame to get ready. A negative armedFrame_ means nothing is pending.
    if (armedFrame_ < 0 || engine::Time::frameCount() <= armedFrame_) return;
    // Disarmed before anything else, so one call gives one photo and a handler of the event may
    // arm the next.
    armedFrame_ = -1;
    Render();
    // Switching the object off can run code that destroys this maker, so the Ref is tested before
    // the event is touched. The event is raised whether or not Render succeeded.
    engine::Ref<ScreenshotMaker> self(this);
    gameObject()->SetActive(false);
    if (self) OnMakeScreenshot.Raise(this);
}

bool ScreenshotMaker::Render() {
    using engine::render::RenderTexture;
    const int sw = width(), sh = height();
    const std::string path = Path();
    auto target = std::make_shared<RenderTexture>();
    bool fresh = true;
    if (overlay) {
        // The scene picture is the base; without it the overlay stands alone on black.
        std::string why;
        // The target takes the size of the loaded photo; width() and height() count only when a
        // fresh picture is made. The PNG's colours are premultiplied because the target holds
        // premultiplied pixels.
        if (auto base = engine::image::LoadPng(path, &why); base && target->Create(base->width, base->height)) {
            const auto pixels = engine::render::PremultiplyImage(*base);
            std::copy(pixels.begin(), pixels.end(), target->data());
            fresh = false;
        } else {
            engine::Debug::LogError("ScreenshotMaker: no picture to lay the overlay over at " + path + ": " +
                                    (why.empty() ? std::string("unusable size") : why));
        }
    }
    if (fresh && !target->Create(sw, sh)) {
        engine::Debug::LogError("ScreenshotMaker: no picture of " + std::to_string(sw) + " x " + std::to_string(sh) +
                                " can be made");
        return false;
    }
    std::vector<engine::Camera*> cameras;
    if (sceneLayerCameras) {
        if (auto* layer = gameObject()->GetComponentInParent<SceneLayer>()) {
            for (const auto& cam : layer->cameras)
                if (auto* c = cam.Get(); c && c->isActiveAndEnabled()) cameras.push_back(c);
            // The layer's main camera is the fallback for when none of the listed cameras is
            // active and enabled.
            if (auto* main = layer->GetMainCamera(); cameras.empty() && main) cameras.push_back(main);
        }
        if (cameras.empty())
            engine::Debug::LogError("ScreenshotMaker: no scene layer camera above " + gameObject()->name());
    } else {
        cameras = gameObject()->GetComponentsInChildren<engine::Camera>(true);
    }
    if (!painter_) painter_ = std::make_unique<engine::render::SceneRenderer>();
    for (auto* cam : cameras) {
        // The cameras draw in list order into one shared target, and each gets its former target
        // back so that it goes on drawing where it did before.
        const auto before = cam->targetTexture();
        cam->SetTargetTexture(target);
        painter_->RenderCamera(*cam);
        cam->SetTargetTexture(before);
    }
    // Setting the alpha byte is enough, as premultiplied colour already equals that colour laid
    // over black: 0x80400000 becomes 0xFF400000. A loaded base photo keeps its own alpha.
    if (fresh)  // a photo is opaque: what no camera covered is black
        for (int i = 0, n = target->width() * target->height(); i < n; ++i) target->data()[i] |= 0xFFu << 24;
    std::string why;
    if (!engine::image::SavePng(target->ReadPixels(), path, &why)) {
        engine::Debug::LogError("ScreenshotMaker: the picture could not be written to " + path + ": " + why);
        return false;
    }
    // Stored only after a successful write, so a failed photo leaves the size of the last written
    // one.
    pictureWidth_ = target->width();
    pictureHeight_ = target->height();
    engine::Debug::Log("ScreenshotMaker: " + gameObject()->name() + " wrote " + std::to_string(pictureWidth_) + " x " +
                       std::to_string(pictureHeight_) + (overlay ? " over the photo" : ""));
    return true;
}

void ScreenshotMaker::Describe(engine::Schema<ScreenshotMaker>& s) {
    s.Field("overlay", &ScreenshotMaker::overlay)
        .Field("sceneLayerCameras", &ScreenshotMaker::sceneLayerCameras)
        .Field("textureSize", &ScreenshotMaker::textureSize);
}
